// Creatures: random monsters by depth, friendship, visible enemies, hit points, names and looks.
#include "core/rand.h"
#include "creatures/creature_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <set>

namespace
{
// Computes the expected set straight from the definition table and compares it with what many
// draws produce. Equality checks both directions: no monster comes too early, and none that is due
// stays away.
TEST(MobModel, RandomMonstersAreEligibleExactlyFromTheirLevel)
{
    // A fixed seed makes the draws repeatable, so a rare kind cannot be missed on one run and
    // found on the next.
    rand_setseed(11);
    for (int depth = -1; depth <= 6; depth++) {
        SCOPED_TRACE(depth);
        std::set<int> eligible, seen;
        // A level of 0 marks a kind that is never generated at random. The others qualify from
        // their own level downwards, so a level 2 monster is eligible at depths 2 to 6 here.
        for (int k = 0; k < NUM_MOBS; k++)
            if (glb_mobdefs[k].level && glb_mobdefs[k].level <= depth)
                eligible.insert(k);
        for (int i = 0; i < 3000; i++) {
            std::unique_ptr<MOB> mob(MOB::createNPC(depth));
            // Null means that nothing can be made at this depth. The break leaves the seen set as
            // it is, and the comparison below then fails unless the eligible set is empty too.
            if (!mob)
                break;
            seen.insert(mob->getDefinition());
        }
        EXPECT_EQ(seen, eligible);
    }
}

// Both numbers index the array of creatures in the test. The question is put to a about b, and
// several pairs are listed in both directions.
struct FriendCase {
    const char *name;
    int a, b;
    bool want;
};

TEST(MobModel, FriendshipMatrix)
{
    SMALL_WORLD world;
    MOB *farmer = world.place(MOB_FARMER, 2);
    MOB *kobold = world.place(MOB_KOBOLD, 3);
    MOB *angry = world.place(MOB_SMITH, 4);
    angry->giftItem(ITEM_ENRAGED);
    // The order must match the enum on the next line, since the cases reach the creatures through
    // those constants.
    MOB *all[] = {world.avatar, farmer, world.rat, kobold, angry};
    enum { AVATAR, VILLAGER, RAT, KOBOLD, ENRAGED };
    // Monsters and villagers leave each other alone, and the avatar is at odds with monsters. Rage
    // overrides this: the enraged smith is a friend to nobody but itself, even when the other side
    // is asked.
    const FriendCase cases[] = {
        {"the avatar and itself", AVATAR, AVATAR, true},
        {"the avatar and a villager", AVATAR, VILLAGER, true},
        {"the avatar and a monster", AVATAR, RAT, false},
        {"a villager and the avatar", VILLAGER, AVATAR, true},
        {"a villager and a monster", VILLAGER, RAT, true},
        {"a monster and the avatar", RAT, AVATAR, false},
        {"a monster and a villager", RAT, VILLAGER, true},
        {"two monsters", RAT, KOBOLD, true},
        {"an enraged villager and itself", ENRAGED, ENRAGED, true},
        {"an enraged villager and the avatar", ENRAGED, AVATAR, false},
        {"an enraged villager and a villager", ENRAGED, VILLAGER, false},
        {"a monster and an enraged villager", RAT, ENRAGED, false},
        {"the avatar and an enraged villager", AVATAR, ENRAGED, false},
    };
    for (const FriendCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(all[c.a]->isFriends(all[c.b]), c.want);
    }
}

// A creature lists the avatar only if it is hostile, can see, stands in view and the avatar is
// alive. Rage on either side is enough to make a villager hostile.
TEST(MobModel, OnlyTheAvatarIsEverAVisibleEnemy)
{
    struct Case {
        const char *name;
        MOB_NAMES kind;
        bool blind, selfEnraged, avatarEnraged, avatarDead, inView;
        bool want;
    };
    const Case cases[] = {
        {"a monster in view", MOB_RAT, false, false, false, false, true, true},
        {"a monster out of view", MOB_RAT, false, false, false, false, false, false},
        {"a blinded monster", MOB_RAT, true, false, false, false, true, false},
        {"a monster when the avatar is dead", MOB_RAT, false, false, false, true, true, false},
        {"a villager", MOB_FARMER, false, false, false, false, true, false},
        {"an enraged villager", MOB_FARMER, false, true, false, false, true, true},
        {"a villager and an enraged avatar", MOB_FARMER, false, false, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rage, blindness and death stay with a creature, so every case needs a new world.
        SMALL_WORLD world;
        MOB *mob = world.place(c.kind, 3);
        if (c.blind)
            mob->giftItem(ITEM_BLIND);
        if (c.selfEnraged)
            mob->giftItem(ITEM_ENRAGED);
        if (c.avatarEnraged)
            world.avatar->giftItem(ITEM_ENRAGED);
        if (c.avatarDead)
            kill(world.avatar);
        // The flag is set on the creature's own square, not the avatar's: it sees the avatar when
        // the avatar's field of view covers it.
        mob->getPos().setFlag(MAPFLAG_FOV, c.inView);
        PTRLIST<MOB *> enemies;
        mob->getVisibleEnemies(enemies);
        // Has to stop the test on a mismatch, because the first element is read next.
        ASSERT_EQ(enemies.entries(), c.want ? 1 : 0);
        if (c.want) {
            EXPECT_EQ(enemies(0), world.avatar);
        }
        // The avatar's own list stays empty in every case, even with a hostile creature in plain
        // view.
        PTRLIST<MOB *> none;
        world.avatar->getVisibleEnemies(none);
        EXPECT_EQ(none.entries(), 0);
    }
}

// Values may sink below zero but never rise above the maximum in the definition. Hit points go to
// 0, then -5, and adding 1000 gives the maximum, not 995.
TEST(MobModel, HitPointsAndManaClampOnlyFromAbove)
{
    SMALL_WORLD world;
    world.avatar->gainHP(-world.avatar->getHP());
    EXPECT_EQ(world.avatar->getHP(), 0);
    // Exactly 0 already counts as dead.
    EXPECT_TRUE(world.avatar->isDead());
    world.avatar->gainHP(-5);
    EXPECT_EQ(world.avatar->getHP(), -5);
    world.avatar->gainHP(1000);
    EXPECT_EQ(world.avatar->getHP(), glb_mobdefs[MOB_AVATAR].maxhp);
    world.avatar->gainMP(-3);
    EXPECT_EQ(world.avatar->getMP(), -3);
    world.avatar->gainMP(1000);
    EXPECT_EQ(world.avatar->getMP(), glb_mobdefs[MOB_AVATAR].maxmp);
}

// getName depends on who is the avatar of the map, while getRawName gives the definition's name.
// Under the delusion both turn a villager into an orc.
TEST(MobModel, NamesAndPersons)
{
    SMALL_WORLD world;
    MOB *farmer = world.place(MOB_FARMER, 2);
    std::unique_ptr<MOB> loose(MOB::create(MOB_AVATAR));
    EXPECT_STREQ(world.avatar->getName(), "you");
    EXPECT_STREQ(world.avatar->getRawName(), "You");
    EXPECT_EQ(world.avatar->getPerson(), VERB_YOU);
    // Off a map there is no avatar, so not even its kind speaks in the second person.
    EXPECT_STREQ(loose->getName(), "You");
    EXPECT_EQ(loose->getPerson(), VERB_IT);
    EXPECT_STREQ(farmer->getName(), "farmer");
    EXPECT_EQ(farmer->getPerson(), VERB_IT);

    // The delusion lasts as long as this object lives, so the plain names have to be checked
    // before it.
    DELUSION delusion;
    rand_setseed(3);
    const std::set<std::string> orcNames = {"orc", "blood-slathering orc", "grevish orc",
                                            "enraged orc", "evil orc"};
    std::set<std::string> seen;
    // Two names per round give 100 picks. If the five variants are about equally likely, missing
    // one is practically impossible, and the fixed seed keeps the outcome the same on each run.
    for (int i = 0; i < 50; i++) {
        seen.insert(farmer->getName());
        seen.insert(farmer->getRawName());
        EXPECT_STREQ(world.avatar->getName(), "you");
        EXPECT_STREQ(world.rat->getName(), "rat");
    }
    EXPECT_EQ(seen, orcNames);
}

// Death changes only the colour, to red, and the delusion changes only villagers, to a green o. A
// dead, deluded healer is therefore a red o, while the rat and the avatar keep their own symbols.
TEST(MobModel, LooksUnderTheDelusionAndInDeath)
{
    struct Case {
        const char *name;
        MOB_NAMES kind;
        bool deluded, dead;
        unsigned char symbol;
        ATTR_NAMES attr;
    };
    const Case cases[] = {
        {"a rat", MOB_RAT, false, false, 'r', ATTR_TAN},
        {"a dead rat", MOB_RAT, false, true, 'r', ATTR_RED},
        {"a deluded rat stays a rat", MOB_RAT, true, false, 'r', ATTR_TAN},
        {"a healer", MOB_HEALER, false, false, '@', ATTR_PINK},
        {"a healer seen as an orc", MOB_HEALER, true, false, 'o', ATTR_GREEN},
        {"a dead orc", MOB_HEALER, true, true, 'o', ATTR_RED},
        {"the dead avatar", MOB_AVATAR, true, true, '@', ATTR_RED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MOB> mob(MOB::create(c.kind));
        // Optional, so that the delusion exists only in the cases that ask for it and ends with
        // the round.
        std::optional<DELUSION> delusion;
        if (c.deluded)
            delusion.emplace();
        if (c.dead)
            kill(mob.get());
        // Start values that no case expects, so a getLook that left one of them unwritten would be
        // noticed.
        unsigned char symbol = 0;
        ATTR_NAMES attr = ATTR_NORMAL;
        mob->getLook(symbol, attr);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(attr, c.attr);
    }
}
} // namespace
