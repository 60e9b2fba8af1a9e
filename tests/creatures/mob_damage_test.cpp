// Damage: immunities, armour and rings, the hit flash, death with corpse and belongings, and the
// friends who cry murder.
#include "walk_fixture.h"
#include "world/game_state.h"

namespace
{

// One row gives the creature, what it carries and the blow; lo, hi and mean are the least, the
// most and the average harm of many such blows.
struct DamageCase {
    const char *name;
    MOB_NAMES kind;
    ITEM_NAMES carried;
    // -1 means no ring, which is why the test asks for zero or more.
    int ringClass;
    int amount;
    ELEMENT_NAMES element;
    ATTACKSTYLE_NAMES style;
    int lo, hi;
    double mean;
};

// The numbers fit amount * 100 / (100 + protection). Armour 100 turns 7 into 3.5, dealt as 3 or 4;
// armour 50 turns 1 into 2/3, dealt as 0 or 1; a protection of -25 turns 6 into 6 * 100 / 75 = 8.
const DamageCase DAMAGE_CASES[] = {
    {"no protection", MOB_YETI, ITEM_NONE, -1, 7, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE, 7, 7, 7},
    {"armour 100 halves on average", MOB_YETI, ITEM_CHAIN_MAIL, -1, 7, ELEMENT_PHYSICAL,
     ATTACKSTYLE_MELEE, 3, 4, 3.5},
    {"1 against 50 is 0 or 1 at 1:2", MOB_YETI, ITEM_STUDDED_LEATHER, -1, 1, ELEMENT_PHYSICAL,
     ATTACKSTYLE_MELEE, 0, 1, 2.0 / 3},
    {"armour is no help from within", MOB_YETI, ITEM_CHAIN_MAIL, -1, 7, ELEMENT_POISON,
     ATTACKSTYLE_INTERNAL, 7, 7, 7},
    {"vulnerability -25 adds a third", MOB_YETI, ITEM_NONE, RING_VULNCOLD, 6, ELEMENT_COLD,
     ATTACKSTYLE_MELEE, 8, 8, 8},
    {"a ring of cold does nothing against fire", MOB_YETI, ITEM_NONE, RING_VULNCOLD, 6,
     ELEMENT_FIRE, ATTACKSTYLE_MELEE, 6, 6, 6},
    {"deflection against a missile", MOB_YETI, ITEM_NONE, RING_DEFLECTION, 6, ELEMENT_PHYSICAL,
     ATTACKSTYLE_RANGED, 4, 4, 4},
    {"deflection against a blow", MOB_YETI, ITEM_NONE, RING_DEFLECTION, 6, ELEMENT_PHYSICAL,
     ATTACKSTYLE_MELEE, 6, 6, 6},
    {"invulnerable", MOB_YETI, ITEM_INVULNERABLE, -1, 7, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE, 0, 0,
     0},
    {"blind against light", MOB_YETI, ITEM_BLIND, -1, 7, ELEMENT_LIGHT, ATTACKSTYLE_MELEE, 0, 0, 0},
    {"blind against fire", MOB_YETI, ITEM_BLIND, -1, 7, ELEMENT_FIRE, ATTACKSTYLE_MELEE, 7, 7, 7},
    {"slime against acid", MOB_SLIME, ITEM_NONE, -1, 7, ELEMENT_ACID, ATTACKSTYLE_MELEE, 0, 0, 0},
    {"slime against a blow", MOB_SLIME, ITEM_NONE, -1, 7, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE, 7, 7,
     7},
};

// The ring appearance worn in the cases, its class dealt for the case.
const ITEM_NAMES RING = ITEM_ONYX_RING;

} // namespace

TEST_F(WalkTest, DamageThroughImmunitiesArmourAndRings)
{
    ROOM *r = room({"...."});
    const int oldClass = glbItemMagicClass[RING];
    const int trials = 3000;
    for (const DamageCase &c : DAMAGE_CASES) {
        SCOPED_TRACE(c.name);
        MOB *mob = place(c.kind, r, 1, 0);
        if (c.carried != ITEM_NONE) {
            ITEM *item = ITEM::create(c.carried);
            item->setBroken(false);
            mob->addItem(item);
        }
        if (c.ringClass >= 0) {
            // The class belongs to the ring's kind in a global table, not to the single ring, so
            // the old value is put back after the loop.
            glbItemMagicClass[RING] = c.ringClass;
            ITEM *ring = ITEM::create(RING);
            ring->setEquipped(true);
            mob->addItem(ring);
        }
        int lo = 1000, hi = -1000;
        long total = 0;
        // Cleared for each row, so the flash check below sees nothing from the rows before.
        events.events.clear();
        for (int i = 0; i < trials; i++) {
            int before = mob->getHP();
            ASSERT_FALSE(mob->applyDamage(nullptr, c.amount, c.element, c.style));
            int taken = before - mob->getHP();
            // Gives back exactly what was taken, so the creature stays at its starting health and
            // thousands of blows do not kill it.
            mob->gainHP(taken);
            lo = std::min(lo, taken), hi = std::max(hi, taken);
            total += taken;
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
        // With harm split evenly between 3 and 4 the average of 3000 blows strays by about 0.01,
        // so a tolerance of 0.05 leaves chance little room to fail the row.
        EXPECT_NEAR(double(total) / trials, c.mean, 0.05);
        // Only harm that lands flashes.
        EXPECT_EQ(c.hi == 0, events.events.empty());
        // Frees the square for the next row's creature.
        delete mob;
    }
    glbItemMagicClass[RING] = oldClass;
}

TEST_F(WalkTest, AKilledMonsterLeavesACorpseAndItsBelongings)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *rat = place(MOB_RAT, r, 1, 0);
    rat->addItem(ITEM::create(ITEM_LONG_SWORD));
    // A condition carried as an item: unlike the sword it must not be left on the floor.
    rat->addItem(ITEM::create(ITEM_POISON));

    EXPECT_TRUE(rat->applyDamage(avatar, 100, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_EQ(count("You kill a rat!"), 1);
    EXPECT_EQ(r->getMob(1, 0), nullptr);
    EXPECT_EQ(map->getMobKindCount(MOB_RAT), 0);
    PTRLIST<ITEM *> left;
    r->getAllItems(1, 0, left);
    // Sword and corpse, in this order; poison left behind would make a third.
    ASSERT_EQ(left.entries(), 2);
    EXPECT_EQ(left(0)->getDefinition(), ITEM_LONG_SWORD);
    EXPECT_EQ(left(1)->getDefinition(), ITEM_CORPSE);
    EXPECT_EQ(left(1)->getMobType(), MOB_RAT);
    // The condition went with the body; the body waits on the dead list for the map to free it.
    EXPECT_TRUE(rat->inventory().entries() == 0);
    EXPECT_EQ(rat->getNumDeaths(), 1);
    EXPECT_FALSE(rat->getPos().valid());
}

TEST_F(WalkTest, AKilledAvatarStaysWithItsGearAndEveryoneInViewSawIt)
{
    ROOM *r = room({"......"});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *killer = place(MOB_YETI, r, 1, 0);
    MOB *witness = place(MOB_RAT, r, 4, 0);
    MOB *elsewhere = place(MOB_RAT, r, 5, 0);
    // Takes the last square out of view, so the rat on it does not count as a witness while the
    // one at x 4 does.
    r->setFlag(5, 0, MAPFLAG_FOV, false);
    avatar->addItem(ITEM::create(ITEM_POISON));

    EXPECT_TRUE(avatar->applyDamage(killer, 100, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_EQ(avatar->getHP(), 0);
    // A dead avatar is kept on its square and as the map's avatar, where a dead monster is taken
    // off and leaves a corpse.
    EXPECT_EQ(r->getMob(0, 0), avatar);
    EXPECT_EQ(map->getAvatar(), avatar);
    EXPECT_FALSE(avatar->hasItem(ITEM_POISON));
    EXPECT_TRUE(avatar->hasItem(ITEM_KITCHEN_KNIFE));
    EXPECT_TRUE(killer->sawAvatarDie());
    EXPECT_TRUE(witness->sawAvatarDie());
    EXPECT_FALSE(elsewhere->sawAvatarDie());
}

TEST_F(WalkTest, AVillagerHurtByTheAvatarCriesMurderAndTurns)
{
    ROOM *r = room({"......"});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *smith = place(MOB_SMITH, r, 1, 0);
    MOB *healer = place(MOB_HEALER, r, 3, 0);

    EXPECT_FALSE(smith->applyDamage(avatar, 1, ELEMENT_PHYSICAL, ATTACKSTYLE_RANGED));
    EXPECT_TRUE(smith->hasItem(ITEM_ENRAGED));
    // Hearing the yell is not enough to turn the healer; that takes the killing of a friend in its
    // sight, further down.
    EXPECT_FALSE(healer->hasItem(ITEM_ENRAGED));
    EXPECT_TRUE(smith->heardYell(YELL_MURDERER) == false);
    EXPECT_TRUE(healer->heardYell(YELL_MURDERER));
    // The cry has two wordings, so the sum is checked: one cry in all.
    EXPECT_EQ(count("Killer!") + count("Murderer!"), 1);

    // Killing the smith, no longer a friend, angers nobody more.
    EXPECT_TRUE(smith->applyDamage(avatar, 100, ELEMENT_PHYSICAL, ATTACKSTYLE_RANGED));
    EXPECT_FALSE(healer->hasItem(ITEM_ENRAGED));
    // The healer sees a friend of the avatar murdered.
    MOB *farmer = place(MOB_FARMER, r, 5, 0);
    EXPECT_TRUE(farmer->applyDamage(avatar, 100, ELEMENT_PHYSICAL, ATTACKSTYLE_RANGED));
    EXPECT_TRUE(healer->hasItem(ITEM_ENRAGED));
}

// A swallowed creature was left held by nothing when its swallower died by another hand.
TEST_F(WalkTest, TheSwallowedGoFreeWhenTheSwallowerDies)
{
    ROOM *r = room({"...."});
    MOB *yeti = place(MOB_YETI, r, 1, 0);
    // Put on the yeti's own square, as a swallowed creature shares the place of its swallower.
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    avatar->setSwallowed(true);
    // No attacker is given, so the release cannot depend on the avatar having dealt the blow.
    EXPECT_TRUE(yeti->applyDamage(nullptr, 100, ELEMENT_FIRE, ATTACKSTYLE_RANGED));
    EXPECT_FALSE(avatar->isSwallowed());
    EXPECT_EQ(r->getMob(1, 0), avatar);
}

// A creature killed outside any map went on to its map's list of the dead through null.
TEST(MobDeathTest, KillingACreatureWithoutAMapStops)
{
    // In this style the child process runs the test program anew up to the death statement instead
    // of going on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Stands on no map, so no map will free it and the test owns it.
    std::unique_ptr<MOB> rat(MOB::create(MOB_RAT));
    EXPECT_DEATH(rat->applyDamage(nullptr, 1000, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE),
                 "Assertion failed: isAvatar\\(\\) \\|\\| getMap\\(\\), file .*mob_damage");
}

TEST_F(WalkTest, HarmEqualToTheHealthLeftKillsAndOnlyTheAvatarWrongsAFriend)
{
    ROOM *r = room({"....."});
    place(MOB_AVATAR, r, 0, 0);
    MOB *rat = place(MOB_RAT, r, 1, 0);
    MOB *farmer = place(MOB_FARMER, r, 2, 0);
    MOB *yeti = place(MOB_YETI, r, 3, 0);
    EXPECT_FALSE(farmer->applyDamage(rat, 1, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_FALSE(farmer->hasItem(ITEM_ENRAGED));
    EXPECT_EQ(farmer->getHP(), farmer->getDef().maxhp - 1);
    // Sets health to 5: a blow of 4 leaves 1 and returns false, and the next blow of 1 equals what
    // is left and kills.
    yeti->gainHP(5 - yeti->getHP());
    EXPECT_FALSE(yeti->applyDamage(nullptr, 4, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_TRUE(yeti->applyDamage(nullptr, 1, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_TRUE(yeti->isDead());
}
