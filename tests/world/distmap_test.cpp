// Distance maps: floods through portals, the sixteen-layer cache, its eviction and its copies.
#include "sight_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
TEST_F(TurnWorld, FloodCountsStepsThroughThePortal)
{
    int layer = map->buildDistMap(at(0, 7, 3));
    ASSERT_GE(layer, 0);
    struct DistCase {
        const char *name;
        POS p;
        int want;
    };
    const DistCase cases[] = {
        {"the goal", at(0, 7, 3), 0},
        {"across the portal from the goal", at(1, 3, 1), 1},
        {"a diagonal neighbour", at(0, 6, 2), 1},
        {"the far side of the room", at(0, 2, 3), 5},
        {"on through the turned room", at(1, 3, 4), 4},
        {"diagonally in the turned room", at(1, 2, 3), 3},
        {"a wall is never given a distance", at(0, 1, 3), -1},
        {"nor blank space", at(0, 0, 0), -1},
    };
    for (const DistCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.p.getDistance(layer), c.want);
    }
}

TEST_F(TurnWorld, AWallGoalGetsZeroAndItsOpenNeighboursOne)
{
    int layer = map->buildDistMap(at(0, 1, 3));
    EXPECT_EQ(at(0, 1, 3).getDistance(layer), 0);
    EXPECT_EQ(at(0, 2, 2).getDistance(layer), 1);
    EXPECT_EQ(at(0, 2, 3).getDistance(layer), 1);
    EXPECT_EQ(at(0, 1, 2).getDistance(layer), -1);
}

TEST(DistMap, UnreachableRoomsStayUnreached)
{
    MAP_HOLDER map;
    ROOM *here = drawRoom(*map, {"#...#"});
    ROOM *apart = drawRoom(*map, {"#...#"});
    int layer = map->buildDistMap(here->buildPos(1, 0));
    EXPECT_EQ(here->buildPos(3, 0).getDistance(layer), 2);
    EXPECT_EQ(apart->buildPos(2, 0).getDistance(layer), -1);
    EXPECT_EQ(map->buildDistMap(POS()), -1);
}

// Stale floods once a wall opened: the squares beyond stayed unreached.
TEST(DistMap, OpeningOrClosingASquareForgetsEveryLayer)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#..#..#"});
    POS goal = room->buildPos(1, 0);
    POS door = room->buildPos(3, 0);
    map->buildDistMap(room->buildPos(5, 0));
    int layer = map->buildDistMap(goal);
    EXPECT_EQ(room->buildPos(4, 0).getDistance(layer), -1);

    door.setTile(TILE_FLOOR);
    EXPECT_EQ(map->lookupDistMap(goal), -1);
    layer = map->buildDistMap(goal);
    EXPECT_EQ(room->buildPos(4, 0).getDistance(layer), 3);

    // Turning floor into grass keeps the shape, and the cache with it.
    room->buildPos(2, 0).setTile(TILE_GRASS);
    EXPECT_EQ(map->lookupDistMap(goal), layer);

    door.setTile(TILE_WALL);
    EXPECT_EQ(map->lookupDistMap(goal), -1);
    layer = map->buildDistMap(goal);
    EXPECT_EQ(room->buildPos(4, 0).getDistance(layer), -1);
}

// The corner rule holds wherever the flood stands, away from the edge (the centre) or on it (a
// corner): a diagonal passes walls but not two blank squares.
TEST(DistMap, DiagonalsPassWallCornersButNotBlankOnes)
{
    struct CornerCase {
        const char *name;
        std::vector<std::string> rows;
        int goalX, goalY, x, y, want;
    };
    const CornerCase cases[] = {
        {"from the centre past walls", {".#.", "#.#", ".#."}, 1, 1, 2, 0, 1},
        {"from the centre past blanks", {". .", " . ", ". ."}, 1, 1, 2, 0, -1},
        {"from a corner past walls", {".#.", "#.#", ".#."}, 0, 2, 1, 1, 1},
        {"from a corner past blanks", {". .", " . ", ". ."}, 0, 2, 1, 1, -1},
    };
    for (const CornerCase &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER map;
        ROOM *room = drawRoom(*map, c.rows);
        int layer = map->buildDistMap(room->buildPos(c.goalX, c.goalY));
        EXPECT_EQ(room->buildPos(c.x, c.y).getDistance(layer), c.want);
    }
}

// A room with more open squares than layers, each square a distinct goal.
class DistCache : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        room = drawRoom(*map, {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"});
    }
    POS goal(int i) const { return room->buildPos(1 + i % 5, 1 + i / 5); }

    // Builds goals 0..15 into layers 0..15 and counts one more use of each layer but the spared.
    void fillUsingAllBut(std::initializer_list<int> spared)
    {
        for (int k = 0; k < NUM_DISTMAPS; k++)
            ASSERT_EQ(map->buildDistMap(goal(k)), k);
        for (int k = 0; k < NUM_DISTMAPS; k++)
            if (std::find(spared.begin(), spared.end(), k) == spared.end())
                map->lookupDistMap(goal(k));
    }

    MAP_HOLDER map;
    ROOM *room = nullptr;
};

TEST_F(DistCache, ARepeatedGoalCostsOneLookup)
{
    int layer = map->buildDistMap(goal(3));
    // Another angle and another map pointer still name the same square.
    POS same = goal(3).rotate(2);
    same.setMap(nullptr);
    EXPECT_EQ(map->lookupDistMap(same), layer);
    EXPECT_EQ(map->buildDistMap(goal(3)), layer);
    EXPECT_DOUBLE_EQ(map->getDistMapUse(layer), 3.0);
    EXPECT_EQ(map->lookupDistMap(goal(4)), -1);
}

TEST_F(DistCache, EvictionTakesTheLeastUsedLayer)
{
    fillUsingAllBut({9});
    int layer = map->buildDistMap(goal(16));
    EXPECT_EQ(layer, 9);
    EXPECT_EQ(map->getDistMapKey(9), goal(16));
    EXPECT_DOUBLE_EQ(map->getDistMapUse(9), 1.0);
    EXPECT_EQ(goal(16).getDistance(9), 0);
    EXPECT_EQ(goal(9).getDistance(9), 3);
    EXPECT_EQ(map->lookupDistMap(goal(9)), -1);
}

TEST_F(DistCache, EvictionTiesGoToTheLowerLayer)
{
    fillUsingAllBut({12, 5});
    EXPECT_EQ(map->buildDistMap(goal(16)), 5);
}

TEST_F(DistCache, LayerZeroTakesPartInTheEviction)
{
    fillUsingAllBut({7, 0});
    EXPECT_EQ(map->buildDistMap(goal(16)), 0);
}

TEST_F(DistCache, ACopyKeepsLayersAndScalesCounters)
{
    int layer = map->buildDistMap(goal(0));
    map->lookupDistMap(goal(0));
    // A mark no flood writes: seen in the copy only if the layer was carried, not refilled.
    goal(7).setDistance(layer, 99);

    std::unique_ptr<MAP> copy(new MAP(*map));
    EXPECT_DOUBLE_EQ(copy->getDistMapUse(layer), 2.0 * 0.75);
    EXPECT_EQ(copy->getDistMapKey(layer).map(), copy.get());
    EXPECT_EQ(copy->buildDistMap(goal(0)), layer);
    EXPECT_DOUBLE_EQ(copy->getDistMapUse(layer), 2.0 * 0.75 + 1.0);
    EXPECT_EQ(copy->getRoom(0)->getDistance(layer, goal(7).x(), goal(7).y()), 99);

    std::unique_ptr<MAP> second(new MAP(*copy));
    std::unique_ptr<MAP> third(new MAP(*second));
    EXPECT_DOUBLE_EQ(third->getDistMapUse(layer), 2.5 * 0.5625);
    EXPECT_FALSE(third->getDistMapKey(layer + 1).valid());
}
} // namespace
