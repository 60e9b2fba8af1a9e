// The map: reference counting across threads, searches, the dead list and the final collapse.
#include "fixtures/room_fixture.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"

#include <string>
#include <thread>

namespace
{
// Drives MAP through small rooms drawn from strings, where # is wall and . is floor, so that each
// expected square can be read off the drawing. Tests that create a MAP with new take and drop the
// references themselves, while the others leave that to MAP_HOLDER. The copy tests change one
// level and then look at the other for traces. The collapse tests share a fixture of three linked
// rooms, whose outcome turns on the mana counted in process-wide globals, so those are zeroed
// after each test.
TEST(MapRefCount, LastHolderOnAnyThreadFreesTheMap)
{
    MAP *map = new MAP;
    placeMob(MOB_RAT, drawRoom(*map, {"..."})->buildPos(1, 0));
    // The test's own reference keeps the map alive until all readers are joined.
    map->incRef();
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; t++) {
        // Taken before the thread starts: a reader that took its own could find the map already
        // freed.
        map->incRef();
        readers.emplace_back([map] {
            for (int i = 0; i < 1000; i++) {
                // The reader still holds the reference taken for it, so these pairs can't bring
                // the count to zero.
                map->incRef();
                map->decRef();
            }
            map->decRef();
        });
    }
    for (std::thread &t : readers)
        t.join();
    // One of the test's own plus four for the readers, less the four they dropped.
    EXPECT_EQ(map->refCount(), 1);
    map->decRef();
}

TEST(MapRefCount, EachLevelHasItsOwnIdAndCopiesKeepIt)
{
    MAP_HOLDER a, b;
    EXPECT_NE(a->getId(), b->getId());
    MAP copy(*a);
    EXPECT_EQ(copy.getId(), a->getId());
    // The count belongs to the object, not to the level it holds, so a copy starts with no
    // holders.
    EXPECT_EQ(copy.refCount(), 0);
}

TEST(MapCopy, ChangingTheCopyLeavesTheSource)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#...#"});
    room->setDistance(2, 1, 0, 7);
    ITEM::create(ITEM_ARROW)->move(room->buildPos(2, 0));
    MAP copy(*map);
    ROOM *twin = copy.getRoom(0);
    twin->setDistance(2, 1, 0, 9);
    twin->setTile(1, 0, TILE_WALL);
    twin->items()(0)->setCount(1);
    EXPECT_EQ(room->getDistance(2, 1, 0), 7);
    EXPECT_EQ(room->getTile(1, 0), TILE_FLOOR);
    // Arrows are created as a bundle of 12; the copy's was cut to 1.
    EXPECT_EQ(room->items()(0)->getCount(), 12);
}

// A copy's creatures and items share one block: each must still be killed, carried, taken
// out of the level or outlive it one at a time, and a copy of a copy must not lean on its
// source once that is gone (the engine drops the older level first).
TEST(MapCopy, CreaturesAndItemsOfACopyComeAndGoOneByOne)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"........"});
    map->setAvatar(placeMob(MOB_AVATAR, room->buildPos(0, 0)));
    placeMob(MOB_RAT, room->buildPos(2, 0));
    placeMob(MOB_BAT, room->buildPos(4, 0));
    ITEM::create(ITEM_ARROW)->move(room->buildPos(0, 0));

    MAP *copy = new MAP(*map);
    copy->incRef();
    ROOM *twin = copy->getRoom(0);
    MOB *avatar = copy->getAvatar();
    ASSERT_TRUE(
        twin->getMob(2, 0)->applyDamage(nullptr, 1000, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    // Destroys the rat alone, while its neighbours in the block stay in use.
    copy->reapMobs();
    ASSERT_TRUE(avatar->actionPickup());
    MOB *bat = twin->getMob(4, 0);
    const int batId = bat->getUID();
    // An invalid position takes the bat out of the level, and from here the test must delete it.
    bat->setPos(POS());
    ITEM *knife = avatar->lookupItem(ITEM_KITCHEN_KNIFE);
    avatar->removeItem(knife, true);
    // More items than the copied list was sized for.
    for (int x = 3; x < 8; x++)
        ITEM::create(ITEM_SHORT_BOW)->move(twin->buildPos(x, 0));

    MAP *second = new MAP(*copy);
    second->incRef();
    const std::string bytes = second->saveBytes();
    // The source goes first, so any pointer from the second copy into it would now dangle.
    copy->decRef();
    EXPECT_EQ(second->saveBytes(), bytes);
    ROOM *last = second->getRoom(0);
    EXPECT_EQ(last->getMob(2, 0), nullptr);
    EXPECT_EQ(last->getMob(4, 0), nullptr);
    ASSERT_NE(second->getAvatar(), nullptr);
    ASSERT_NE(second->getAvatar()->lookupItem(ITEM_ARROW), nullptr);
    EXPECT_EQ(second->getAvatar()->lookupItem(ITEM_ARROW)->getCount(), 12);
    EXPECT_EQ(second->getAvatar()->lookupItem(ITEM_KITCHEN_KNIFE), nullptr);
    EXPECT_EQ(last->items().entries(), 6);
    second->decRef();

    // Both copies are gone; what was taken out of them lives on until it is deleted or placed.
    EXPECT_EQ(bat->getUID(), batId);
    EXPECT_EQ(bat->getHP(), glb_mobdefs[MOB_BAT].maxhp);
    delete bat;
    // Placing the knife hands it to the source room, so unlike the bat it isn't deleted here.
    knife->move(room->buildPos(5, 0));
    EXPECT_EQ(room->getItem(5, 0), knife);
    // The knife and the arrows, which were picked up in the copy only.
    EXPECT_EQ(room->items().entries(), 2);
}

TEST(MapSearch, RandomTileAndFinds)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#..~#"});
    EXPECT_FALSE(map->getRandomTile(TILE_ICE).valid());
    // The drawing has one water square, so the random choice has a single answer.
    EXPECT_EQ(map->getRandomTile(TILE_WATER), room->buildPos(3, 0));
    MOB *bat = placeMob(MOB_BAT, room->buildPos(1, 0));
    EXPECT_EQ(map->findMob(bat->getUID()), bat);
    EXPECT_EQ(map->findMob(-5), nullptr);
    EXPECT_EQ(map->findAvatar(), nullptr);
    EXPECT_EQ(map->getMobKindCount(MOB_BAT), 1);
    room->removeMob(bat);
    map->addDeadMob(bat);
    // A null must be harmless both here and in the reaping below.
    map->addDeadMob(nullptr);
    EXPECT_EQ(map->getMobKindCount(MOB_BAT), 0);
    map->reapMobs();
    // Still 0 and not -1: a death is taken off the count once, not again at the reaping.
    EXPECT_EQ(map->getMobKindCount(MOB_BAT), 0);
}

class FinalCollapse : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        village =
            drawRoom(*map, {"      ", " #### ", " M..M ", " #### ", "      "}, ROOMTYPE_VILLAGE);
        dungeon = drawRoom(*map, {"       ", " ##### ", " +...+ ", " ##### ", "       "});
        final =
            drawRoom(*map, {"       ", " ##+## ", " +...# ", " ##### ", "       "}, ROOMTYPE_FINAL);
        // Side 1 of each room joins side 3 of the next, giving the chain village, dungeon, final.
        ASSERT_TRUE(ROOM::link(village, 1, dungeon, 3));
        ASSERT_TRUE(ROOM::link(dungeon, 1, final, 3));
        ITEM::create(ITEM_BREAD)->move(village->buildPos(2, 2));
        // The only creature that counts as an orc, so removing it leaves a level without any.
        MOB::create(MOB_SMITH)->move(village->buildPos(3, 2), false);
    }
    void TearDown() override
    {
        glbDelusion = 0;
        glbWasDeluded = 0;
        glbFinalPax = false;
        // Mana left over here would bring the delusion on in a later test that expects peace.
        for (int &mana : glbManaSpent)
            mana = 0;
    }
    MAP_HOLDER map;
    ROOM *village = nullptr, *dungeon = nullptr, *final = nullptr;
};

TEST_F(FinalCollapse, CutsTheFinalBlockAndOpensItIntoTheVillage)
{
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(dungeon->buildPos(3, 2), false);
    map->setAvatar(avatar);
    // Gives the avatar mana to lose, as a zero after the collapse would otherwise prove nothing.
    avatar->gainMP(20);
    ASSERT_GT(avatar->getMP(), 0);
    map->triggerFinalCollapse();
    // Without magic spent, the avatar's mana is gone with the magic of the world.
    EXPECT_EQ(avatar->getMP(), 0);
    // Only the village drops its side of the old link; no dungeon record leads into the final room.
    ASSERT_EQ(dungeon->portals().entries(), 1);
    // Of the dungeon's two portals the one to the final room is cut, and the one to the village
    // stays.
    EXPECT_EQ(dungeon->portals()(0).myDst.roomId(), village->getId());
    ASSERT_EQ(village->portals().entries(), 1);
    EXPECT_EQ(village->portals()(0).myDst.roomId(), final->getId());
    ASSERT_EQ(final->portals().entries(), 1);
    EXPECT_EQ(final->portals()(0).myDst.roomId(), village->getId());
    EXPECT_TRUE(glbFinalPax);
    EXPECT_EQ(glbDelusion, 0);
    EXPECT_EQ(map->getNumOrcs(), 0);
}

TEST_F(FinalCollapse, ManaSpentEnragesTheOrcsAndClearsTheVillage)
{
    glbManaSpent[SPELL_HEAL] = 4;
    // No avatar is set in this test, so the collapse must also work without one.
    map->triggerFinalCollapse();
    // The delusion starts at the mana spent, here 4 on one spell.
    EXPECT_EQ(glbDelusion, 4);
    EXPECT_EQ(glbWasDeluded, 4);
    EXPECT_FALSE(glbFinalPax);
    EXPECT_NE(village->mobs()(0)->lookupItem(ITEM_ENRAGED), nullptr);
    EXPECT_EQ(village->items().entries(), 0);
}

TEST_F(FinalCollapse, ManaSpentWithoutOrcsEndsTheDelusionAtOnce)
{
    MOB *smith = village->mobs()(0);
    // Out of the room first, then onto the dead list, which takes over the smith.
    village->removeMob(smith);
    map->addDeadMob(smith);
    glbManaSpent[SPELL_PORTAL] = 2;
    map->triggerFinalCollapse();
    EXPECT_EQ(glbDelusion, 0);
    EXPECT_EQ(glbWasDeluded, 0);
    // The bread stays, as the village is not cleared when the delusion ends at once.
    EXPECT_EQ(village->items().entries(), 1);
}
} // namespace
