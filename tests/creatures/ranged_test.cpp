// Shots, throws and spells: who may be shot, where a missile bursts, what a spell costs, and the
// portal spell's two ends.
#include "walk_fixture.h"
#include "world/game_state.h"

#include "creatures/creature_fixture.h"

#include "creatures/ranged_ops.h"
#include "defs/glbdef.h"

#include <algorithm>
#include <string>

namespace
{
// A carried potion of the magic class, whatever its appearance this game.
ITEM *potionOf(POTION_NAMES magic)
{
    // The magic class is asked of a made item, so each potion kind is created in turn. Those that
    // do not match are deleted here. The match goes to the caller, who owns it until it is added
    // to a mob, and null means no kind has that class.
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

// Measures against the kind's full hit points, so it only tells of damage for a mob that began the
// scene at full health.
bool hurt(const MOB *mob)
{
    return mob->getHP() < mob->getDef().maxhp;
}
} // namespace

// Adds mana bookkeeping to the walking fixture. The mana counts are global, so they are reset on
// both sides of a test and nothing spent here carries into the next one.
class RangedTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        // The base must run first: it assigns a default GAME_STATE, which would otherwise
        // overwrite the new game made below.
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
    // A bow and n arrows.
    void arm(MOB *mob, int arrows)
    {
        ITEM *bow = ITEM::create(ITEM_SHORT_BOW);
        // A created weapon may come broken, as the gifted long sword further down does, so the bow
        // is mended before it is handed over.
        bow->setBroken(false);
        mob->addItem(bow);
        ITEM *quiver = ITEM::create(ITEM_ARROW);
        quiver->setCount(arrows);
        mob->addItem(quiver);
    }
    // Full mana, and hp hit points.
    static void charge(MOB *mob, int mp, int hp)
    {
        // Both calls take a change, not a target: an avatar at 50 hit points charged to 20 gets
        // -30.
        mob->gainMP(mp - mob->getMP());
        mob->gainHP(hp - mob->getHP());
    }
};

// The scenes share one room and nobody is removed between them, so each has to allow for where the
// earlier mobs still stand.
TEST_F(RangedTest, ShotsAreJudgedByWhoStandsInTheLineOfFire)
{
    ROOM *r = room({"#######", "#.....#", "#.....#", "#######"});
    {
        SCOPED_TRACE("a villager in the way: refused, and the arrow is still spent");
        MOB *avatar = place(MOB_AVATAR, r, 1, 1);
        MOB *farmer = place(MOB_FARMER, r, 4, 1);
        arm(avatar, 3);
        messages.clear();
        EXPECT_FALSE(avatar->actionFire(1, 0));
        EXPECT_TRUE(said("Have care where you aim that!"));
        EXPECT_EQ(avatar->lookupItem(ITEM_ARROW)->getCount(), 2);
        EXPECT_FALSE(hurt(farmer));
    }
    {
        SCOPED_TRACE("a monster behind another does not shoot through it");
        MOB *kobold = place(MOB_KOBOLD, r, 1, 2);
        // The first rat, at (2,2), stands next to the kobold and is the one checked for harm; the
        // second stands behind it.
        MOB *rat = place(MOB_RAT, r, 2, 2);
        place(MOB_RAT, r, 3, 2);
        EXPECT_FALSE(kobold->actionFire(1, 0));
        EXPECT_FALSE(hurt(rat));
    }
    {
        SCOPED_TRACE("a monster with a clear line shoots the avatar, needing no arrows");
        MOB *kobold = place(MOB_KOBOLD, r, 5, 1);
        // The farmer from the first scene still stands between the kobold at (5,1) and the avatar
        // at (1,1). Moving him down a row leaves squares 2 to 4 empty.
        r->buildPos(4, 1).mob()->move(r->buildPos(5, 2), false);
        messages.clear();
        EXPECT_TRUE(kobold->actionFire(-1, 0));
        EXPECT_TRUE(said("A kobold shoots you."));
    }
}

TEST_F(RangedTest, TheLastArrowIsAnnouncedAndThenThereAreNone)
{
    ROOM *r = room({"#######", "#.....#", "#######"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    arm(avatar, 1);
    messages.clear();
    EXPECT_TRUE(avatar->actionFire(1, 0));
    EXPECT_TRUE(said("You shoot the last of your arrows."));
    EXPECT_FALSE(avatar->hasItem(ITEM_ARROW));
    EXPECT_FALSE(avatar->actionFire(1, 0));
    EXPECT_TRUE(said("You are out of arrows!"));

    // The avatar stands in the rat's line, so the refusal comes from the rat's kind and not from
    // the want of a target.
    MOB *rat = place(MOB_RAT, r, 5, 1);
    EXPECT_FALSE(rat->actionFire(-1, 0));
    EXPECT_TRUE(said("A rat lacks a ranged attack!"));
}

// The bolt starts at (3,2) and the wall is at (5,2), so the burst is centred on (4,2). The rat at
// (3,1) touches that square diagonally and dies, while the one at (2,3) is two columns off. A
// burst on the wall itself would be two columns from the first rat as well.
TEST_F(RangedTest, AFireballAtEmptyFloorBurstsBeforeTheWallAndSparesTheCaster)
{
    ROOM *r = room({"######", "#....#", "#....#", "#....#", "######"});
    MOB *avatar = place(MOB_AVATAR, r, 3, 2);
    MOB *inBlast = place(MOB_RAT, r, 3, 1);
    MOB *beside = place(MOB_RAT, r, 2, 3);
    charge(avatar, 50, 50);
    EXPECT_TRUE(avatar->actionCast(SPELL_FIREBALL, 1, 0));
    EXPECT_TRUE(inBlast->isDead());
    EXPECT_FALSE(hurt(beside));
    // The caster is next to the burst too, so unchanged hit points show it is left out. The mana
    // falls by the price of 4.
    EXPECT_EQ(avatar->getHP(), 50);
    EXPECT_EQ(avatar->getMP(), 46);
}

TEST_F(RangedTest, AHealSplashNextToTheThrowerHealsTheThrowerAndTeachesThePotion)
{
    ROOM *r = room({"####", "#..#", "####"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    charge(avatar, 0, 20);
    ITEM *potion = potionOf(POTION_HEAL);
    ASSERT_NE(potion, nullptr);
    // The kind is read before the throw, because the throw uses the potion up and the checks after
    // it still need the kind. The splash is worth 15 hit points, from 20 to 35.
    ITEM_NAMES kind = potion->getDefinition();
    avatar->addItem(potion);
    EXPECT_TRUE(avatar->actionThrow(potion, 1, 0));
    EXPECT_EQ(avatar->getHP(), 35);
    EXPECT_TRUE(glbItemIded[kind]);
    EXPECT_FALSE(avatar->hasItem(kind));
}

TEST_F(RangedTest, OnlyPotionsFlyAndAThrowAtOneselfKeepsThePotion)
{
    ROOM *r = room({"#####", "#...#", "#####"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    ITEM *sword = avatar->giftItem(ITEM_LONG_SWORD);
    messages.clear();
    EXPECT_FALSE(avatar->actionThrow(sword, 1, 0));
    EXPECT_TRUE(said("A broken long sword is not sufficiently aerodynamic."));

    ITEM *potion = potionOf(POTION_ACID);
    ASSERT_NE(potion, nullptr);
    // Two potions, so that one used up by mistake would show as a count of 1.
    potion->setCount(2);
    avatar->addItem(potion);
    EXPECT_FALSE(avatar->actionThrow(potion, 0, 0));
    EXPECT_EQ(avatar->lookupItem(potion->getDefinition())->getCount(), 2);
    EXPECT_FALSE(hurt(avatar));
}

namespace
{
// The mp and hp are set before the cast, cast is its expected result, and the want fields are what
// must be left. A refused cast leaves both as they were.
struct CostCase {
    const char *name;
    SPELL_NAMES spell;
    int mp, hp;
    bool cast;
    int wantMP, wantHP;
    const char *said;
};
} // namespace

TEST_F(RangedTest, SpellsArePaidInManaThenInLife)
{
    // Fireball costs 4: with 2 mana the other 2 come from life, so 10 hit points become 8, but 2
    // would become 0 and the cast is refused. Heal gives two hit points for each mana, so 5 mana
    // turn 10 into 20, and it is never paid in life.
    const CostCase cases[] = {
        {"fireball, short of mana: the rest in life", SPELL_FIREBALL, 2, 10, true, 0, 8,
         "Paying with your own life, you cast Fireball."},
        {"fireball that would kill", SPELL_FIREBALL, 2, 2, false, 2, 2,
         "Without more mana, casting Fireball would kill you!"},
        {"heal at 10 of 50 costs 21 and heals 42, capped", SPELL_HEAL, 30, 10, true, 9, 50,
         "Your wounds close."},
        {"heal with 5 mana heals 10", SPELL_HEAL, 5, 10, true, 0, 20, "You cast Heal."},
        {"heal without mana", SPELL_HEAL, 0, 10, false, 0, 10,
         "Without any mana, you cannot cast heal!"},
        {"heal at full health", SPELL_HEAL, 10, 50, false, 10, 50,
         "Being at full health, you decide not to cast heal."},
    };
    for (const CostCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own map and avatar, so the room is drawn and the avatar set by hand:
        // the fixture's room and place work on the shared map.
        MAP_HOLDER own;
        ROOM *r = drawRoom(*own, {"#######", "#.....#", "#######"});
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(r->buildPos(1, 1));
        own->setAvatar(avatar);
        charge(avatar, c.mp, c.hp);
        messages.clear();
        EXPECT_EQ(avatar->actionCast(c.spell, 1, 0), c.cast);
        EXPECT_EQ(avatar->getMP(), c.wantMP);
        EXPECT_EQ(avatar->getHP(), c.wantHP);
        EXPECT_TRUE(said(c.said)) << messages.text();
    }
}
