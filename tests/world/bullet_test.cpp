// Missile flights: where they end, whom they strike, and the trail they leave on the display.
#include "fixtures/event_recorder.h"
#include "sight_fixture.h"

#include "world/event.h"

#include <vector>

namespace
{
// A corridor: floor from x = 1 to 5, the wall at 6.
class Corridor : public ::testing::Test
{
  protected:
    void SetUp() override { room = drawRoom(*map, {"#######", "#.....#", "#######"}); }
    // Runs even when a failed ASSERT leaves a test early, so no later test reports to a recorder
    // that is gone.
    void TearDown() override { event_registerSink(nullptr); }
    POS at(int x) const { return room->buildPos(x, 1); }
    MOB *ratAt(int x) { return placeMob(MOB_RAT, at(x)); }
    // The world knows a display only by its address; any unique address serves a test.
    const DISPLAY *display() const { return reinterpret_cast<const DISPLAY *>(&displayTag); }

    MAP_HOLDER map;
    ROOM *room = nullptr;
    char displayTag = 0;
};

TEST_F(Corridor, TraceBulletPosEndsAtWallsAndCreatures)
{
    ratAt(3);
    // A flight along the corridor from one column, with the column where it must end; dy is 0 in
    // every case.
    struct EndCase {
        const char *name;
        int from, range, dx;
        bool stopBefore, stopAtMob;
        int wantX;
    };
    // With the rat on 3, a flight from 1 ends there only with stopAtMob. The range case ends on
    // the same square for another reason, as 1 + 2 = 3, and without stopAtMob.
    const EndCase cases[] = {
        {"in front of the wall with stopBefore", 4, 5, 1, true, false, 5},
        {"on the wall without", 4, 5, 1, false, false, 6},
        {"on the creature with stopAtMob", 1, 5, 1, true, true, 3},
        {"through the creature without", 1, 9, 1, true, false, 5},
        {"where the range runs out", 1, 2, 1, true, false, 3},
        {"a flight without direction stays", 2, 5, 0, true, true, 2},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(c.from).traceBulletPos(c.range, c.dx, 0, c.stopBefore, c.stopAtMob),
                  at(c.wantX));
    }
}

TEST_F(Corridor, TraceBulletFindsTheFirstCreatureInRange)
{
    MOB *near = ratAt(3);
    MOB *far = ratAt(5);
    int left = -1;
    EXPECT_EQ(at(1).traceBullet(6, 1, 0, &left), near);
    // The rat is two steps away, so 6 - 2 = 4 squares of range are left.
    EXPECT_EQ(left, 4);
    EXPECT_EQ(at(4).traceBullet(1, 1, 0, &left), far);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(at(4).traceBullet(1, -1, 0, &left), near);
    // With no range nothing is struck, although a rat stands on the very next square.
    EXPECT_EQ(at(2).traceBullet(0, 1, 0, &left), nullptr);
    // A flight without direction strikes whoever stands on the starting square.
    EXPECT_EQ(at(3).traceBullet(4, 0, 0, &left), near);
    // Set to a value the call must overwrite: a miss leaves 0. The flight starts on the second
    // rat's own square, which does not count once there is a direction.
    left = 7;
    EXPECT_EQ(at(5).traceBullet(4, 1, 0, &left), nullptr);
    EXPECT_EQ(left, 0);
}

TEST(Bullet, AWallStopsTheFlightBeforeACreatureBehindIt)
{
    // Fault: the flight went on through the wall and struck the rat on its far side.
    MAP_HOLDER map;
    ROOM *split = drawRoom(*map, {"#######", "#..#..#", "#######"});
    placeMob(MOB_RAT, split->buildPos(5, 1));
    // The range of 6 would reach the rat at 5, so only the wall at 3 can cause the miss.
    int left = 7;
    EXPECT_EQ(split->buildPos(1, 1).traceBullet(6, 1, 0, &left), nullptr);
    EXPECT_EQ(left, 0);
}

TEST_F(TurnWorld, ABulletBendsThroughThePortal)
{
    MOB *rat = placeMob(MOB_RAT, at(1, 3, 3));
    int left = 0;
    EXPECT_EQ(at(0, 5, 3).traceBullet(10, 1, 0, &left), rat);
    // Five steps of the ten lead through the portal to the rat.
    EXPECT_EQ(left, 5);
    // Passing the rat, the flight goes from 3,3 to 3,4: a step along x in the first room has
    // become one along y in the second.
    EXPECT_EQ(at(0, 5, 3).traceBulletPos(10, 1, 0, true, false), at(1, 3, 4));
}

TEST_F(Corridor, DisplayBulletLeavesATrailBetweenOriginAndTarget)
{
    EVENT_RECORDER sink;
    event_registerSink(&sink);
    map->setDisplay(const_cast<DISPLAY *>(display()));
    ratAt(4);

    // Stopping at the rat on 4, the flight marks 2 and 3 but neither its origin nor the rat's
    // square.
    at(1).displayBullet(9, 1, 0, '*', ATTR_WHITE, true);
    ASSERT_EQ(sink.events.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.events[i].pos, at(2 + int(i)));
        EXPECT_EQ(sink.events[i].type, EVENTTYPE_FORE | EVENTTYPE_SYMBOL);
        EXPECT_EQ(sink.events[i].symbol, '*');
        EXPECT_EQ(sink.events[i].attr, ATTR_WHITE);
    }

    sink.events.clear();
    at(1).displayBullet(9, 1, 0, '*', ATTR_WHITE, false);
    // Without the stop it passes the rat and marks 2 to 5, up to the wall.
    EXPECT_EQ(sink.events.size(), 4u);
    sink.events.clear();
    // When the range runs out on open floor the last square is marked too, so a range of 2 gives 2
    // and 3.
    at(1).displayBullet(2, 1, 0, '*', ATTR_WHITE, false);
    EXPECT_EQ(sink.events.size(), 2u);
    sink.events.clear();
    at(1).displayBullet(9, 0, 0, '*', ATTR_WHITE, false);
    EXPECT_TRUE(sink.events.empty());
}
} // namespace
