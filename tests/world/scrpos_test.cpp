// The screen map: plain offsets in one room, turned axes past a portal, and the nearest copy.
#include "sight_fixture.h"

#include "world/scrpos.h"

namespace
{
struct CellCase {
    const char *name;
    int sx, sy;
    int wantRoom, wantX, wantY, wantAngle;
};

// The cell offsets count from the centre of the screen, with sy growing downwards. The angle is
// checked as well as the square, since a lookup past a turned portal can find the right square
// with the wrong facing.
void expectCell(const SCRPOS &screen, const CellCase &c)
{
    SCOPED_TRACE(c.name);
    POS got = screen.lookup(c.sx, c.sy);
    EXPECT_EQ(got.roomId(), c.wantRoom);
    EXPECT_EQ(got.x(), c.wantX);
    EXPECT_EQ(got.y(), c.wantY);
    EXPECT_EQ(got.angle(), c.wantAngle);
}

TEST(Scrpos, OneRoomWithoutPortalsIsPlainOffsets)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#######", "#.....#", "#.#...#", "#.....#", "#######"});
    POS centre = room->buildPos(3, 2).rotate(0);
    SCRPOS screen(centre, 40, 25);
    // The loops cover the whole 7 by 5 room, walls included: from the centre (3, 2), sx -3 to 3
    // gives x 0 to 6 and sy -2 to 2 gives y 0 to 4.
    for (int sy = -2; sy <= 2; sy++) {
        for (int sx = -3; sx <= 3; sx++) {
            SCOPED_TRACE(testing::Message() << "cell " << sx << "," << sy);
            POS got = screen.lookup(sx, sy);
            EXPECT_EQ(got, room->buildPos(3 + sx, 2 + sy));
            EXPECT_EQ(got.angle(), 0);
        }
    }
    // These cells lie inside the window but past the room: sx 4 would be x 7 in a room seven wide.
    EXPECT_FALSE(screen.lookup(4, 0).valid());
    EXPECT_FALSE(screen.lookup(0, -3).valid());
    // One step beyond the half sizes of 40 and 25, a lookup answers with room -1.
    EXPECT_EQ(screen.lookup(41, 0).roomId(), -1);
    EXPECT_EQ(screen.lookup(0, -26).roomId(), -1);
}

TEST(Scrpos, AViewerWithAnAngleSeesTheRoomTurned)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#####", "#...#", "#...#", "#####"});
    SCRPOS screen(room->buildPos(2, 1).rotate(1), 3, 3);
    // At angle 1 screen east is the room's south, screen north its east.
    expectCell(screen, {"east is south", 1, 0, 0, 2, 2, 1});
    expectCell(screen, {"north is east", 0, -1, 0, 3, 1, 1});
    // Both turned axes at once: cell (sx, sy) is square (2 - sy, 1 + sx), so (1, -1) gives (3, 2).
    expectCell(screen, {"north-east is south-east", 1, -1, 0, 3, 2, 1});
}

TEST_F(TurnWorld, PastAQuarterTurnPortalCellsFollowTheTurnedAxes)
{
    // The viewer at (4, 3) has the door three cells east. From there on, cell (sx, sy) is square
    // (3 - sy, sx - 3) of room 1, so (6, -1) gives (4, 3).
    SCRPOS screen(at(0, 4, 3), 40, 25);
    const CellCase cases[] = {
        {"before the door", 3, 0, 0, 7, 3, 0},
        {"through the door", 4, 0, 1, 3, 1, 1},
        {"east on screen runs south in the room", 6, 0, 1, 3, 3, 1},
        {"up to its far wall", 8, 0, 1, 3, 5, 1},
        {"north on screen is the room's east", 6, -1, 1, 4, 3, 1},
        {"south on screen is the room's west", 5, 1, 1, 2, 2, 1},
        {"the wall beside the door", 4, -1, 1, 4, 1, 1},
        {"this side of the door wall", 3, -1, 0, 7, 2, 0},
    };
    for (const CellCase &c : cases)
        expectCell(screen, c);
    // The far wall at sx 8 is the last square in this direction.
    EXPECT_FALSE(screen.lookup(9, 0).valid());
}

TEST(Scrpos, FindPicksTheNearestCopy)
{
    MAP_HOLDER map;
    ROOM *loop = drawLoop(*map);
    SCRPOS screen(loop->buildPos(1, 1), 40, 25);

    struct FindCase {
        const char *name;
        int x;
        int wantSx;
    };
    // East the corridor shows 2, 3, 4, 1, 2 ...; west 4, 3, 2, 1 ...
    const FindCase cases[] = {
        {"the centre", 1, 0},
        {"nearer to the west", 4, -1},
        {"nearer to the east", 2, 1},
        {"a tie goes to the east column", 3, 2},
    };
    // The corridor repeats every four columns, so x 4 is shown at both 3 and -1 and the smaller
    // distance wins. For x 3 the columns 2 and -2 are equally near.
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.name);
        // 99 is outside the window, so a find that reports success without setting the cell fails
        // the checks.
        int sx = 99, sy = 99;
        ASSERT_TRUE(screen.find(loop->buildPos(c.x, 1), sx, sy));
        EXPECT_EQ(sx, c.wantSx);
        EXPECT_EQ(sy, 0);
    }

    // No portal leads to this room, so no cell shows it. A failed find must leave the caller's sx
    // and sy as they were.
    ROOM *elsewhere = drawRoom(*map, {"..."});
    int sx = 7, sy = 8;
    EXPECT_FALSE(screen.find(elsewhere->buildPos(1, 0), sx, sy));
    EXPECT_FALSE(screen.find(POS(), sx, sy));
    EXPECT_EQ(sx, 7);
    EXPECT_EQ(sy, 8);
}
} // namespace
