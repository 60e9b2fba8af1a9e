// The rules of every missile: how far each flies, how wide it bursts, what it costs and deals,
// who may be shot, and what each splashed potion does to whom it wets.
#include "walk_fixture.h"

#include "creatures/creature_fixture.h"

#include "defs/glbdef.h"

#include <algorithm>
#include <climits>
#include <string>

namespace
{
// A carried potion of the magic class, whatever its appearance this game.
ITEM *potionOf(POTION_NAMES magic)
{
    // Tries one fresh item of each potion kind until its magic class matches, and deletes the
    // misses. The caller owns the item it gets back.
    for (int k = 0; k < NUM_ITEMS; k++) {
        if (!glb_itemdefs[k].potion)
            continue;
        ITEM *item = ITEM::create(ITEM_NAMES(k));
        if (item->getMagicClass() == magic)
            return item;
        delete item;
    }
    return nullptr;
}

// A target of fifty hit points and no armour: the avatar's kind, but not the level's avatar,
// and enraged, so that the avatar may shoot it.
MOB *dummy(const POS &p)
{
    MOB *mob = MOB::create(MOB_AVATAR);
    mob->addItem(ITEM::create(ITEM_ENRAGED));
    // The lookup gives one piece at a time, so it is asked until it finds none. Armour left on
    // would soften the hits, and the exact damage bounds would not hold.
    while (ITEM *armour = mob->lookupArmour()) {
        mob->removeItem(armour, true);
        delete armour;
    }
    mob->setPos(p);
    return mob;
}

// Compares with the full health of the kind, so it tells of a new wound only if the creature was
// at full health before the shot.
bool hurt(const MOB *mob)
{
    return mob->getHP() < mob->getDef().maxhp;
}

// Each missile the avatar can send, sent east.
enum MISSILE { FIREBALL, FIRESTORM, THROWN_ACID };

// One row holds a missile's reach in squares, its mana cost and the smallest and largest damage of
// one hit. An area of 2 means the centre and one square around it, an area of 3 two squares around
// it.
struct MissileCase {
    const char *name;
    MISSILE missile;
    int range, area;
    int cost;
    int least, most;
};

const MissileCase MISSILES[] = {
    {"fireball", FIREBALL, 5, 2, 4, 10, 20},
    {"firestorm", FIRESTORM, 5, 3, 10, 15, 45},
    {"thrown acid", THROWN_ACID, 5, 2, 0, 10, 10},
};
} // namespace

// Gives each test a new game state and zeroed mana tallies, and zeroes them again afterwards so
// that later tests do not inherit these spells.
class MissileRulesTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        glb_game() = GAME_STATE::newGame();
        resetMana();
    }
    void TearDown() override
    {
        resetMana();
        WalkTest::TearDown();
    }
    bool said(const std::string &text) const { return count(text) > 0; }
};

namespace
{
// A hall 17 squares long and 9 high of its own level, the avatar at its west end on the middle
// row (y 5).
struct HALL {
    // The string rows make a wall ring 19 by 11 around the floor, so floor squares run from x 1 to
    // 17 and from y 1 to 9.
    HALL()
    {
        std::vector<std::string> rows(11, "#" + std::string(17, '.') + "#");
        rows.front() = rows.back() = std::string(19, '#');
        r = drawRoom(*level, rows);
        level->setAllFlags(MAPFLAG_FOV, true);
        avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(r->buildPos(1, 5));
        level->setAvatar(avatar);
    }
    // Sends the missile east with mana and health to spare; true when it flew.
    bool send(MISSILE missile)
    {
        // Both gains stop at the maximum, so a repeated call starts from full mana and health
        // instead of piling up.
        avatar->gainMP(1000);
        avatar->gainHP(1000);
        if (missile == THROWN_ACID) {
            ITEM *potion = potionOf(POTION_ACID);
            avatar->addItem(potion);
            return avatar->actionThrow(potion, 1, 0);
        }
        return avatar->actionCast(missile == FIREBALL ? SPELL_FIREBALL : SPELL_FIRESTORM, 1, 0);
    }
    MAP_HOLDER level;
    ROOM *r = nullptr;
    MOB *avatar = nullptr;
};
} // namespace

TEST_F(MissileRulesTest, EachMissileFliesItsRangeAndBurstsOverItsArea)
{
    for (const MissileCase &c : MISSILES) {
        SCOPED_TRACE(c.name);
        HALL hall;
        // Nothing in the way: it bursts at the end of its flight, so its far edge is range +
        // area - 1 squares out, and the burst reaches area - 1 squares to either side.
        const int edge = c.range + c.area - 1;
        // The avatar stands at x 1. A fireball has an edge of 5 + 2 - 1 = 6, so the last square it
        // burns is x 7 and x 8 stays whole; a firestorm has 7, so these are x 8 and x 9.
        MOB *reached = dummy(hall.r->buildPos(1 + edge, 5));
        MOB *beyond = dummy(hall.r->buildPos(2 + edge, 5));
        // Around the burst at x 6 a fireball reaches y 6 but not y 3, and a firestorm reaches y 7
        // but not y 2.
        MOB *side = dummy(hall.r->buildPos(1 + c.range, 5 + c.area - 1));
        MOB *outside = dummy(hall.r->buildPos(1 + c.range, 5 - c.area));
        ASSERT_TRUE(hall.send(c.missile));
        EXPECT_TRUE(hurt(reached));
        EXPECT_FALSE(hurt(beyond));
        EXPECT_TRUE(hurt(side));
        EXPECT_FALSE(hurt(outside));
        EXPECT_FALSE(hurt(hall.avatar));
    }
}

TEST_F(MissileRulesTest, EachMissileDealsItsWholeRangeOfDamageAndCostsItsMana)
{
    for (const MissileCase &c : MISSILES) {
        SCOPED_TRACE(c.name);
        HALL hall;
        MOB *target = dummy(hall.r->buildPos(4, 5));
        int least = INT_MAX, most = INT_MIN;
        // The damage of the spells varies, so many hits are needed until both ends of the range
        // have turned up; an end that is missed or passed fails the test.
        for (int i = 0; i < 400; i++) {
            // Back to full health before each hit, so the loss measured below belongs to one hit.
            // The largest, 45, leaves the dummy 5 of its 50 points, so it lives through the loop.
            target->gainHP(1000);
            // Filled here although send fills it too: the second gain then adds nothing, and the
            // difference is the cost alone.
            hall.avatar->gainMP(1000);
            int mana = hall.avatar->getMP();
            ASSERT_TRUE(hall.send(c.missile));
            ASSERT_EQ(mana - hall.avatar->getMP(), c.cost);
            int dealt = target->getDef().maxhp - target->getHP();
            least = std::min(least, dealt);
            most = std::max(most, dealt);
        }
        EXPECT_EQ(least, c.least);
        EXPECT_EQ(most, c.most);
    }
}

namespace
{
// One shooter and one victim, each with or without rage. The expected result is what actionFire
// returns, not whether the shot hits.
struct ShotCase {
    const char *name;
    MOB_NAMES shooter, victim;
    bool shooterEnraged, victimEnraged;
    bool allowed;
};
} // namespace

TEST_F(MissileRulesTest, WhoMayShootWhom)
{
    const ShotCase cases[] = {
        {"the avatar at a monster", MOB_AVATAR, MOB_RAT, false, false, true},
        {"the avatar at a villager", MOB_AVATAR, MOB_FARMER, false, false, false},
        {"the avatar at an enraged villager", MOB_AVATAR, MOB_FARMER, false, true, true},
        {"a monster at the avatar", MOB_KOBOLD, MOB_AVATAR, false, false, true},
        {"a monster at a monster", MOB_KOBOLD, MOB_RAT, false, false, false},
        {"an enraged monster at a monster", MOB_KOBOLD, MOB_RAT, true, false, true},
        {"a villager at the avatar", MOB_FLETCHER, MOB_AVATAR, false, false, false},
        {"an enraged villager at the avatar", MOB_FLETCHER, MOB_AVATAR, true, false, true},
        {"a villager at a monster", MOB_FLETCHER, MOB_RAT, false, false, false},
    };
    for (const ShotCase &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER level;
        ROOM *r = drawRoom(*level, {"#######", "#.....#", "#######"});
        level->setAllFlags(MAPFLAG_FOV, true);
        MOB *shooter = MOB::create(c.shooter);
        shooter->setPos(r->buildPos(1, 1));
        MOB *victim = MOB::create(c.victim);
        victim->setPos(r->buildPos(4, 1));
        // The level gets an avatar in every row. If neither party is one, a third creature takes
        // the part at x 5, behind the victim and out of the shot's way.
        MOB *avatar = c.shooter == MOB_AVATAR ? shooter : c.victim == MOB_AVATAR ? victim : nullptr;
        if (!avatar) {
            avatar = MOB::create(MOB_AVATAR);
            avatar->setPos(r->buildPos(5, 1));
        }
        level->setAvatar(avatar);
        // A bow for whoever lacks an innate ranged attack; only the avatar needs arrows.
        if (!shooter->getDef().hasranged) {
            ITEM *bow = ITEM::create(ITEM_LONG_BOW);
            bow->setBroken(false);
            shooter->addItem(bow);
        }
        if (shooter == avatar) {
            ITEM *arrows = ITEM::create(ITEM_ARROW);
            arrows->setCount(5);
            shooter->addItem(arrows);
        }
        if (c.shooterEnraged)
            shooter->addItem(ITEM::create(ITEM_ENRAGED));
        if (c.victimEnraged)
            victim->addItem(ITEM::create(ITEM_ENRAGED));
        EXPECT_EQ(shooter->actionFire(1, 0), c.allowed);
    }
}

TEST_F(MissileRulesTest, OnlyACarriedPotionCanBeThrown)
{
    // Fault: a potion another creature carries was thrown, and destroyed under its owner.
    HALL hall;
    MOB *owner = MOB::create(MOB_FARMER);
    owner->setPos(hall.r->buildPos(1, 7));
    ITEM *potion = potionOf(POTION_ACID);
    owner->addItem(potion);
    EXPECT_FALSE(hall.avatar->actionThrow(potion, 1, 0));
    EXPECT_TRUE(owner->carries(potion));
    EXPECT_EQ(potion->getCount(), 1);

    ITEM *lying = potionOf(POTION_ACID);
    // Even a potion on the avatar's own square is refused, since lying within reach is not
    // carrying.
    lying->move(hall.avatar->getPos());
    EXPECT_FALSE(hall.avatar->actionThrow(lying, 1, 0));
    EXPECT_TRUE(hall.avatar->getPos().item() == lying);
}

namespace
{
// What the yeti has before the splash and what must be true after it. Healing gives 15 points up
// to the maximum and acid takes 10, hence 20 to 35, 40 to 40 and 40 to 30.
struct SplashCase {
    const char *name;
    POTION_NAMES potion;
    int hp;
    ITEM_NAMES already;
    bool learnt;
    int wantHP;
    bool poisoned, hasted, farmerEnraged;
};
} // namespace

TEST_F(MissileRulesTest, EachSplashDoesWhatItsPotionDoesAndTeachesItOnlyWhenSeen)
{
    // A yeti of 40 hit points is splashed, a farmer beside it too; "already" is carried first.
    const SplashCase cases[] = {
        {"heal on the hurt", POTION_HEAL, 20, ITEM_NONE, true, 35, false, false, false},
        {"heal on the whole", POTION_HEAL, 40, ITEM_NONE, false, 40, false, false, false},
        {"cure on the poisoned", POTION_CURE, 40, ITEM_POISON, true, 40, false, false, false},
        {"cure on the well", POTION_CURE, 40, ITEM_NONE, false, 40, false, false, false},
        {"poison on the well", POTION_POISON, 40, ITEM_NONE, true, 40, true, false, true},
        {"poison on the poisoned", POTION_POISON, 40, ITEM_POISON, false, 40, true, false, false},
        {"acid", POTION_ACID, 40, ITEM_NONE, true, 30, false, false, true},
        {"speed on the slow", POTION_SPEED, 40, ITEM_NONE, true, 40, false, true, false},
        {"speed on the hasted", POTION_SPEED, 40, ITEM_HASTED, false, 40, false, true, false},
        {"juice", POTION_JUICE, 40, ITEM_NONE, false, 40, false, false, false},
    };
    for (const SplashCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Identification is kept per item kind in a global table, so without a new game the first
        // heal row would have taught what the second expects unknown.
        glb_game() = GAME_STATE::newGame();
        HALL hall;
        MOB *yeti = MOB::create(MOB_YETI);
        yeti->setPos(hall.r->buildPos(4, 5));
        yeti->gainHP(c.hp - yeti->getHP());
        if (c.already != ITEM_NONE)
            yeti->addItem(ITEM::create(c.already));
        MOB *farmer = nullptr;
        // The farmer stands by only when the yeti carries nothing. Beside a yeti already poisoned
        // or hasted, a fresh farmer would show the effect and identify the potion, and the row
        // expects it unknown.
        if (c.already == ITEM_NONE) {
            farmer = MOB::create(MOB_FARMER);
            farmer->setPos(hall.r->buildPos(4, 6));
        }
        ITEM *potion = potionOf(c.potion);
        ASSERT_NE(potion, nullptr);
        ITEM_NAMES kind = potion->getDefinition();
        hall.avatar->addItem(potion);
        ASSERT_TRUE(hall.avatar->actionThrow(potion, 1, 0));
        EXPECT_EQ(bool(glbItemIded[kind]), c.learnt);
        EXPECT_EQ(yeti->getHP(), c.wantHP);
        EXPECT_EQ(yeti->hasItem(ITEM_POISON), c.poisoned);
        EXPECT_EQ(yeti->hasItem(ITEM_HASTED), c.hasted);
        // The splash adds 10 to the timer of a newly made poison, whatever that timer is; a yeti
        // already poisoned is left out of this check.
        if (c.poisoned && c.already == ITEM_NONE) {
            ITEM *one = ITEM::create(ITEM_POISON);
            EXPECT_EQ(yeti->lookupItem(ITEM_POISON)->getTimer(), one->getTimer() + 10);
            delete one;
        }
        if (farmer) {
            EXPECT_EQ(farmer->hasItem(ITEM_ENRAGED), c.farmerEnraged);
        }
        EXPECT_FALSE(hall.avatar->hasItem(kind));
    }
}

TEST_F(MissileRulesTest, OnlyTheManaOfASpellCountsTowardTheVillagesHarm)
{
    // Fault: the hit points paid for a spell were counted as mana spent.
    struct Case {
        const char *name;
        SPELL_NAMES spell;
        // Mana and health before the cast. A fireball costs 4, so with 2 mana the other 2 are paid
        // in hit points and 2 are counted; with 30 mana all 4 are.
        int mp, hp;
        int wantSpent;
    } const cases[] = {
        {"fireball with 2 mana and 10 hit points", SPELL_FIREBALL, 2, 10, 2},
        {"firestorm with 3 mana", SPELL_FIRESTORM, 3, 50, 3},
        {"portal with 1 mana", SPELL_PORTAL, 1, 50, 1},
        {"heal with 5 mana at 10 hit points", SPELL_HEAL, 5, 10, 5},
        {"fireball with mana to spare", SPELL_FIREBALL, 30, 50, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetMana();
        HALL hall;
        hall.avatar->gainMP(c.mp - hall.avatar->getMP());
        hall.avatar->gainHP(c.hp - hall.avatar->getHP());
        (void)hall.avatar->actionCast(c.spell, 1, 0);
        for (int s = 0; s < NUM_SPELLS; s++)
            EXPECT_EQ(glbManaSpent[s], s == c.spell ? c.wantSpent : 0) << s;
    }
}

TEST_F(MissileRulesTest, AnArrowStrikesOnlyTheCreatureItHits)
{
    HALL hall;
    ITEM *bow = ITEM::create(ITEM_LONG_BOW);
    bow->setBroken(false);
    hall.avatar->addItem(bow);
    ITEM *arrows = ITEM::create(ITEM_ARROW);
    arrows->setCount(30);
    hall.avatar->addItem(arrows);
    MOB *target = dummy(hall.r->buildPos(4, 5));
    MOB *beside = dummy(hall.r->buildPos(4, 6));
    MOB *behind = dummy(hall.r->buildPos(5, 5));
    int hits = 0;
    for (int i = 0; i < 20; i++) {
        target->gainHP(1000);
        ASSERT_TRUE(hall.avatar->actionFire(1, 0));
        hits += hurt(target);
    }
    EXPECT_GT(hits, 0);
    // Neither bystander is healed between shots, so one stray wound in twenty would show here,
    // also from an arrow that missed its target.
    EXPECT_FALSE(hurt(beside));
    EXPECT_FALSE(hurt(behind));
}

TEST_F(MissileRulesTest, LifePaidForASpellIsNotSoftenedByArmour)
{
    HALL hall;
    ITEM *plate = ITEM::create(ITEM_FULL_PLATEMAIL);
    plate->setBroken(false);
    hall.avatar->addItem(plate);
    // Without this the test would prove nothing, as other armour or none might be the one in use.
    ASSERT_EQ(hall.avatar->lookupArmour(), plate);
    for (int i = 0; i < 10; i++) {
        hall.avatar->gainHP(1000);
        // With no mana left the whole cost of 10 is paid in hit points, so the avatar must end
        // exactly 10 below its maximum.
        hall.avatar->gainMP(-hall.avatar->getMP());
        // Sent south, where four floor squares lie before the wall; the burst reaches two squares
        // back from its centre and so stays clear of the caster.
        ASSERT_TRUE(hall.avatar->actionCast(SPELL_FIRESTORM, 0, 1));
        EXPECT_EQ(hall.avatar->getHP(), hall.avatar->getDef().maxhp - 10);
    }
}
