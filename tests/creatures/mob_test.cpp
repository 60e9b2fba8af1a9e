// Creatures: creation, random monsters, deep copies and binding to the map and its squares.
#include "fixtures/room_fixture.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"

#include <memory>

namespace
{
// The avatar begins without mana, while the rat starts with the full amount from its definition.
// The order of the two items is fixed too.
TEST(Mob, TheAvatarStartsWithKnifeAndClothesAndNoMana)
{
    std::unique_ptr<MOB> avatar(MOB::create(MOB_AVATAR));
    EXPECT_EQ(avatar->getHP(), glb_mobdefs[MOB_AVATAR].maxhp);
    EXPECT_EQ(avatar->getMP(), 0);
    ASSERT_EQ(avatar->inventory().entries(), 2);
    EXPECT_EQ(avatar->inventory()(0)->getDefinition(), ITEM_KITCHEN_KNIFE);
    EXPECT_EQ(avatar->inventory()(1)->getDefinition(), ITEM_CLOTHES);
    EXPECT_FALSE(avatar->inventory()(0)->isBroken());
    std::unique_ptr<MOB> rat(MOB::create(MOB_RAT));
    EXPECT_NE(rat->getUID(), avatar->getUID());
    EXPECT_EQ(rat->getMP(), glb_mobdefs[MOB_RAT].maxmp);
}

// A depth of 0 or less yields null instead of a creature.
TEST(Mob, RandomMonstersComeFromTheDepth)
{
    EXPECT_EQ(MOB::createNPC(0), nullptr);
    EXPECT_EQ(MOB::createNPC(-1), nullptr);
    rand_setseed(4);
    int seen[NUM_MOBS] = {};
    for (int i = 0; i < 2000; i++) {
        std::unique_ptr<MOB> mob(MOB::createNPC(1));
        ASSERT_NE(mob, nullptr);
        ASSERT_EQ(glb_mobdefs[mob->getDefinition()].level, 1);
        seen[mob->getDefinition()]++;
    }
    // Two kinds sharing 2000 draws evenly get about 1000 each, with a standard deviation near 22,
    // so a margin of 120 leaves ample room.
    EXPECT_NEAR(seen[MOB_RAT], 1000, 120);
    EXPECT_NEAR(seen[MOB_BAT], 1000, 120);
}

// The copy keeps the ids of the creature and its items but holds item objects of its own.
TEST(Mob, CopyIsDeepAndFollowsTheNewMap)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"..."}, ROOMTYPE_NONE);
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(1, 0));
    map->setAvatar(avatar);

    std::unique_ptr<MOB> twin(avatar->copy());
    EXPECT_EQ(twin->getUID(), avatar->getUID());
    EXPECT_NE(twin->inventory()(0), avatar->inventory()(0));
    EXPECT_EQ(twin->inventory()(0)->getUID(), avatar->inventory()(0)->getUID());
    // The twin is taken off the map first, so destroying it leaves the room's list with the one
    // original. Deleting the original, by contrast, clears both the list and the map's avatar.
    twin->setMap(nullptr);
    EXPECT_EQ(twin->getMap(), nullptr);
    EXPECT_EQ(twin->getPos().roomId(), -1);
    twin.reset();
    EXPECT_EQ(room->mobs().entries(), 1);

    delete avatar;
    EXPECT_EQ(map->getAvatar(), nullptr);
    EXPECT_EQ(room->mobs().entries(), 0);
}

// A swallowed creature shares its swallower's square, and getMob then answers with the swallower.
TEST(Mob, MoveCarriesSwallowedCreaturesAndKeepsCounts)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"...."}, ROOMTYPE_NONE);
    MOB *slime = placeMob(MOB_SLIME, room->buildPos(0, 0));
    MOB *rat = placeMob(MOB_RAT, room->buildPos(0, 0).rotate(2));
    rat->setSwallowed(true);
    EXPECT_EQ(room->getMob(0, 0), slime);

    slime->move(room->buildPos(2, 0).rotate(1), false);
    EXPECT_EQ(slime->getPos(), room->buildPos(2, 0));
    EXPECT_EQ(slime->getPos().angle(), 1);
    // Positions compare equal whatever the facing: the slime faces 1 and the rat 2, and both match
    // the same square. The rat is carried along but keeps its own direction.
    EXPECT_EQ(rat->getPos(), room->buildPos(2, 0));
    EXPECT_EQ(rat->getPos().angle(), 2);
    EXPECT_EQ(room->mobs().entries(), 2);
    EXPECT_EQ(map->getMobKindCount(MOB_RAT), 1);
    EXPECT_EQ(map->getMobKindCount(MOB_SLIME), 1);
}
} // namespace
