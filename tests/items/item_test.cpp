// Items: creation, random choice, copies, stacking and placement on squares.
#include "fixtures/room_fixture.h"
#include "world/game_state.h"

#include "core/rand.h"
#include "items/item.h"

#include <memory>

namespace
{
// Follows items from creation through copying and stacking to lying on a square of a room. Items
// off the map are held by smart pointers, while those moved onto a square are raw pointers,
// because the room lists them and a move can merge them away. The tests share one id counter and
// one random generator, so ids are compared with each other and the random test sets its own seed.
TEST(Item, CreateTakesTheKindRow)
{
    std::unique_ptr<ITEM> arrows(ITEM::create(ITEM_ARROW));
    EXPECT_EQ(arrows->getCount(), 12);
    EXPECT_EQ(arrows->getTimer(), -1);
    EXPECT_EQ(arrows->getMobType(), MOB_NONE);
    EXPECT_FALSE(arrows->getPos().valid());
    std::unique_ptr<ITEM> bow(ITEM::create(ITEM_CRUDE_BOW));
    EXPECT_TRUE(bow->isBroken());
    EXPECT_NE(bow->getUID(), arrows->getUID());
    std::unique_ptr<ITEM> slow(ITEM::create(ITEM_SLOW));
    EXPECT_EQ(slow->getTimer(), 4);
}

TEST(ItemDeathTest, KindOutOfRangeIsFatal)
{
    // NUM_ITEMS is one past the last kind. The pattern is the text of the failed condition, so
    // rewording that condition breaks this test.
    EXPECT_DEATH(ITEM::create(NUM_ITEMS), "item >= ITEM_NONE && item < NUM_ITEMS");
}

TEST(Item, RandomItemsRespectDepthAndSometimesFail)
{
    rand_setseed(21);
    int none = 0;
    for (int i = 0; i < 20000; i++) {
        std::unique_ptr<ITEM> item(ITEM::createRandom(1));
        if (!item) {
            none++;
            continue;
        }
        ASSERT_LE(glb_itemdefs[item->getDefinition()].level, 1);
        ASSERT_GT(glb_itemdefs[item->getDefinition()].spawnweight, 0);
    }
    // About one call in 950 makes nothing.
    EXPECT_GT(none, 5);
    // 20000 calls at one in 950 give about 21 empty results, so both bounds leave a wide margin.
    EXPECT_LT(none, 50);
}

TEST(Item, CopiesKeepOrRenewTheId)
{
    std::unique_ptr<ITEM> bread(ITEM::create(ITEM_BREAD));
    std::unique_ptr<ITEM> same(bread->copy());
    std::unique_ptr<ITEM> fresh(bread->createCopy());
    EXPECT_EQ(same->getUID(), bread->getUID());
    EXPECT_NE(fresh->getUID(), bread->getUID());
    EXPECT_GE(glbUniqueId, fresh->getUID() + 1);
    int next = glbUniqueId;
    // The counter holds the next id to give out. If it stood at 10, reporting 50 would raise it to
    // 51, reporting 3 would leave it there, and the next item would get 51.
    glb_reportUID(next + 40);
    EXPECT_EQ(glbUniqueId, next + 41);
    glb_reportUID(3);
    EXPECT_EQ(glb_allocUID(), next + 41);
}

TEST(Item, StacksAddCountsOrTimers)
{
    std::unique_ptr<ITEM> a(ITEM::create(ITEM_ARROW)), b(ITEM::create(ITEM_ARROW));
    ASSERT_TRUE(a->canStackWith(b.get()));
    a->combineItem(b.get());
    EXPECT_EQ(a->getCount(), 24);

    std::unique_ptr<ITEM> p(ITEM::create(ITEM_POISON)), q(ITEM::create(ITEM_POISON));
    q->setTimer(5);
    p->combineItem(q.get());
    // Poison starts with 10 turns, and 5 more make 15.
    EXPECT_EQ(p->getTimer(), 15);
    EXPECT_EQ(p->getCount(), 1);
    // A condition in its last turn is still timed: it gains the turns, not a second count.
    p->setTimer(0);
    p->combineItem(q.get());
    EXPECT_EQ(p->getTimer(), 5);
    EXPECT_EQ(p->getCount(), 1);

    std::unique_ptr<ITEM> rat(ITEM::create(ITEM_CORPSE)), bat(ITEM::create(ITEM_CORPSE));
    rat->setMobType(MOB_RAT);
    bat->setMobType(MOB_BAT);
    EXPECT_FALSE(rat->canStackWith(bat.get()));
    EXPECT_FALSE(a->canStackWith(p.get()));
}

TEST(ItemDeathTest, MergingUntimedIntoTimedIsFatal)
{
    std::unique_ptr<ITEM> poison(ITEM::create(ITEM_POISON)), apple(ITEM::create(ITEM_APPLE));
    // An untimed item has timer -1, which would take a turn off the sum. The brackets are escaped
    // because the pattern is a regular expression.
    EXPECT_DEATH(poison->combineItem(apple.get()), "item->getTimer\\(\\) >= 0");
}

TEST(Item, MoveKeepsSquareListsAndMergesStacks)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"..."}, ROOMTYPE_NONE);

    ITEM *gold = ITEM::create(ITEM_GOLD);
    gold->move(room->buildPos(0, 0));
    // The second move must also take the gold off its first square, or the room would list it
    // twice.
    gold->move(room->buildPos(1, 0));
    EXPECT_EQ(room->items().entries(), 1);
    EXPECT_EQ(room->getItem(0, 0), nullptr);
    EXPECT_EQ(room->getItem(1, 0), gold);

    ITEM *more = ITEM::create(ITEM_GOLD);
    more->setCount(5);
    // The item already lying there absorbs the newcomer: 1 coin and 5 make 6. The test does not
    // use the second pointer again.
    more->move(room->buildPos(1, 0));
    EXPECT_EQ(room->items().entries(), 1);
    EXPECT_EQ(gold->getCount(), 6);

    // Deleting an item on a square also takes it off the room's list.
    delete gold;
    EXPECT_EQ(room->items().entries(), 0);
}
} // namespace
