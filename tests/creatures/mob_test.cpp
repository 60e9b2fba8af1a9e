// Creatures: creation, random monsters, deep copies and binding to the map and its squares.
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
ROOM *floorRoom(MAP &map, int w)
{
    auto owned = std::make_unique<ROOM>();
    owned->resize(w, 1);
    for (int x = 0; x < w; x++)
        owned->setTile(x, 0, TILE_FLOOR);
    ROOM *room = owned.get();
    map.addRoom(std::move(owned));
    return room;
}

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
    EXPECT_NEAR(seen[MOB_RAT], 1000, 120);
    EXPECT_NEAR(seen[MOB_BAT], 1000, 120);
}

TEST(Mob, CopyIsDeepAndFollowsTheNewMap)
{
    MAP *map = new MAP;
    map->incRef();
    ROOM *room = floorRoom(*map, 3);
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(room->buildPos(1, 0), false);
    map->setAvatar(avatar);

    std::unique_ptr<MOB> twin(avatar->copy());
    EXPECT_EQ(twin->getUID(), avatar->getUID());
    EXPECT_NE(twin->inventory()(0), avatar->inventory()(0));
    EXPECT_EQ(twin->inventory()(0)->getUID(), avatar->inventory()(0)->getUID());
    twin->setMap(nullptr);
    EXPECT_EQ(twin->getMap(), nullptr);
    EXPECT_EQ(twin->getPos().roomId(), -1);
    twin.reset();
    EXPECT_EQ(room->mobs().entries(), 1);

    delete avatar;
    EXPECT_EQ(map->getAvatar(), nullptr);
    EXPECT_EQ(room->mobs().entries(), 0);
    map->decRef();
}

TEST(Mob, MoveCarriesSwallowedCreaturesAndKeepsCounts)
{
    MAP *map = new MAP;
    map->incRef();
    ROOM *room = floorRoom(*map, 4);
    MOB *slime = MOB::create(MOB_SLIME);
    MOB *rat = MOB::create(MOB_RAT);
    slime->move(room->buildPos(0, 0), false);
    rat->move(room->buildPos(0, 0).rotate(2), false);
    rat->setSwallowed(true);
    EXPECT_EQ(room->getMob(0, 0), slime);

    slime->move(room->buildPos(2, 0).rotate(1), false);
    EXPECT_EQ(slime->getPos(), room->buildPos(2, 0));
    EXPECT_EQ(slime->getPos().angle(), 1);
    EXPECT_EQ(rat->getPos(), room->buildPos(2, 0));
    EXPECT_EQ(rat->getPos().angle(), 2);
    EXPECT_EQ(room->mobs().entries(), 2);
    EXPECT_EQ(map->getMobKindCount(MOB_RAT), 1);
    EXPECT_EQ(map->getMobKindCount(MOB_SLIME), 1);
    map->decRef();
}
} // namespace
