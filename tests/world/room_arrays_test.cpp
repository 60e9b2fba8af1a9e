// The steps and floods read off room arrays, against the plain ones through POS::delta, over
// whole built levels: every portal, turn and corner the shipped rooms make, with and without the
// delusion.
#include "fixtures/room_fixture.h"
#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"
#include "world/roomstep.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class RoomArrays : public SHIPPED_LEVELS
{
  protected:
    void SetUp() override { map = build(GetParam()); }
    void TearDown() override
    {
        map->decRef();
        SHIPPED_LEVELS::TearDown();
    }

    MAP *map = nullptr;
};

// The first square of the room, row by row, that walkable or not as asked.
POS firstSquare(const ROOM &room, bool walkable)
{
    for (int y = 0; y < room.getHeight(); y++)
        for (int x = 0; x < room.getWidth(); x++) {
            POS p = room.buildPos(x, y);
            if (p.valid() && glb_tiledefs[p.tile()].walkable == walkable)
                return p;
        }
    return POS();
}

// Opens the spell portals as the spell does, the blue end past the middle of the level and the
// orange one past three quarters, so that portals stand inside rooms and not only on edges.
bool openSpellPortals(MAP &map)
{
    auto open = [&map](int firstRoom, int which) {
        for (int r = firstRoom; r < map.numRooms(); r++) {
            const ROOM &room = *map.getRoom(r);
            for (int y = 0; y < room.getHeight(); y++)
                for (int x = 0; x < room.getWidth(); x++)
                    if (room.getTile(x, y) == TILE_WALL &&
                        map.getAvatar()->buildPortalAtLocation(room.buildPos(x, y), which))
                        return true;
        }
        return false;
    };
    return open(map.numRooms() / 2, 0) && open(3 * map.numRooms() / 4, 1) &&
           map.getUserPortal(0).roomId() != map.getUserPortal(1).roomId();
}

// Squares where the flood from goal and the flood by delta from it differ, over every room.
int floodsDiffer(MAP &map, const POS &goal)
{
    map.forgetDistanceMaps();
    int fast = map.buildDistMap(goal);
    int plain = (fast + 1) % NUM_DISTMAPS;
    map.clearDistMap(plain);
    map.floodDistMapByDelta(plain, map.getDistMapKey(fast));
    int differing = 0;
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        int squares = room->getWidth() * room->getHeight();
        const int32_t *a = room->getDistanceLayer(fast), *b = room->getDistanceLayer(plain);
        for (int i = 0; i < squares; i++)
            differing += a[i] != b[i];
    }
    return differing;
}

// Floods from goals in rooms across the level, at every angle, with and without the delusion:
// the turned frames and the corner rule make the reached angle, and so the order, matter.
void expectFloodsMatch(MAP &map)
{
    const int rooms[] = {0, 1, map.numRooms() / 3, map.numRooms() / 2, map.numRooms() - 1};
    for (int r : rooms) {
        for (bool walkable : {true, false}) {
            POS square = firstSquare(*map.getRoom(r), walkable);
            ASSERT_TRUE(square.valid()) << "room " << r;
            for (int angle = 0; angle < 4; angle++)
                for (int delusion = 0; delusion < 2; delusion++) {
                    SCOPED_TRACE(testing::Message()
                                 << "room " << r << " square " << square.x() << "," << square.y()
                                 << " angle " << angle << " delusion " << delusion);
                    glbDelusion = delusion;
                    EXPECT_EQ(floodsDiffer(map, square.rotate(angle)), 0);
                }
        }
    }
}

// Floor beside the door on both sides: both orders of a diagonal out of the door end on floor,
// one across the portal and one beside it, so the corner rule's choice between them shows.
TEST_F(TurnWorld, FloodsBesideAPortalDoorEqualTheFloodByDelta)
{
    west->setTile(7, 2, TILE_FLOOR);
    west->setTile(8, 2, TILE_FLOOR);
    south->setTile(4, 1, TILE_FLOOR);
    for (const ROOM *room : {west, south})
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                for (int angle = 0; angle < 4; angle++) {
                    POS goal = room->buildPos(x, y).rotate(angle);
                    if (!glb_tiledefs[goal.tile()].walkable)
                        continue;
                    SCOPED_TRACE(testing::Message() << "room " << room->getId() << " square " << x
                                                    << "," << y << " angle " << angle);
                    EXPECT_EQ(floodsDiffer(*map, goal), 0);
                }
}

TEST_P(RoomArrays, FloodsEqualTheFloodByDelta)
{
    {
        SCOPED_TRACE("as built");
        expectFloodsMatch(*map);
    }
    {
        SCOPED_TRACE("with the spell portals open");
        ASSERT_TRUE(openSpellPortals(*map));
        expectFloodsMatch(*map);
    }
    {
        SCOPED_TRACE("after the final collapse");
        map->triggerFinalCollapse();
        expectFloodsMatch(*map);
    }
}

TEST_P(RoomArrays, UnitStepsEqualDelta)
{
    ASSERT_TRUE(openSpellPortals(*map));
    int differing = 0, steps = 0;
    for (int delusion = 0; delusion < 2; delusion++) {
        glbDelusion = delusion;
        for (int r = 0; r < map->numRooms(); r++) {
            const ROOM &room = *map->getRoom(r);
            for (int y = 0; y < room.getHeight(); y++)
                for (int x = 0; x < room.getWidth(); x++)
                    for (int angle = 0; angle < 4; angle++)
                        for (int a = 0; a < 9; a++) {
                            int dx = 0, dy = 0;
                            if (a < 8)
                                rand_angletodir(a, dx, dy);
                            POS from = room.buildPos(x, y).rotate(angle);
                            POS want = from.delta(dx, dy), got = roomstep_step(room, from, dx, dy);
                            steps++;
                            if (got.roomId() == want.roomId() && got.x() == want.x() &&
                                got.y() == want.y() && got.angle() == want.angle() &&
                                got.map() == want.map())
                                continue;
                            if (differing++ < 5)
                                ADD_FAILURE() << "room " << r << " square " << x << "," << y
                                              << " angle " << angle << " step " << dx << "," << dy
                                              << " delusion " << delusion;
                        }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << steps << " steps";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoomArrays, ::testing::Values(3L, 41L, 77L));
} // namespace
