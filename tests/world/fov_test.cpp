// Field of view through portals, the seeadjacent rule, the creature counts, and deltas measured
// on the screen map.
#include "sight_fixture.h"

#include "world/game_state.h"
#include "world/scrpos.h"

#include <cstdlib>

namespace
{
// The flag word is masked down to one bit, and any nonzero result converts to true.
bool seen(const POS &p)
{
    return p.flag() & MAPFLAG_FOV;
}

TEST(Fov, AForestSquareSeesItsNeighboursAndTheTreesAroundThemOnly)
{
    MAP_HOLDER map;
    ROOM *wood = drawRoom(*map, {"#########", "#&&&&&&&#", "#&&&&&&&#", "#&&&&&&&#", "#&&&&&&&#",
                                 "#&&&&&&&#", "#&&&&&&&#", "#&&&&&&&#", "#########"});
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(wood->buildPos(4, 4), false);
    map->setAvatar(avatar);
    map->rebuildFOV();
    for (int y = 1; y <= 7; y++) {
        for (int x = 1; x <= 7; x++) {
            // Rings are counted with diagonals as one step: square (2, 3) gives max(2, 1) = 2 and
            // is seen, while (1, 4) gives 3 and is not.
            int ring = std::max(std::abs(x - 4), std::abs(y - 4));
            SCOPED_TRACE(testing::Message() << "square " << x << "," << y);
            // The library lights the first opaque square a ray meets, so the trees around the
            // neighbours are seen as walls are, and nothing behind them.
            EXPECT_EQ(seen(wood->buildPos(x, y)), ring <= 2);
            // Being on screen does not depend on sight, so even the hidden third ring must carry
            // this flag.
            EXPECT_TRUE(wood->buildPos(x, y).flag() & MAPFLAG_ONSCREEN);
        }
    }
}

// The same tree is tried from two distances. From x = 2 it is adjacent and the floor at x = 5
// shows behind it; from x = 1 it is two squares away, is lit itself and hides x = 4.
TEST(Fov, AForestNeighbourOfAViewerOnFloorIsSeenThrough)
{
    MAP_HOLDER map;
    ROOM *edge = drawRoom(*map, {"#######", "#..&..#", "#######"});
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(edge->buildPos(2, 1), false);
    map->setAvatar(avatar);
    map->rebuildFOV();
    EXPECT_TRUE(seen(edge->buildPos(5, 1)));

    avatar->move(edge->buildPos(1, 1), false);
    map->rebuildFOV();
    EXPECT_TRUE(seen(edge->buildPos(3, 1)));
    EXPECT_FALSE(seen(edge->buildPos(4, 1)));
}

TEST_F(TurnWorld, SquaresThroughThePortalGetTheFlag)
{
    placeAvatar(at(0, 4, 3));
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(at(1, 3, 3), false);
    MOB *hidden = MOB::create(MOB_RAT);
    hidden->move(at(0, 2, 2), false);
    // A stale count for a kind that is not in the level; the rebuild must bring it back to 0
    // rather than add to it.
    glbMobsInFOV[MOB_BAT] = 5;
    map->rebuildFOV();

    EXPECT_TRUE(seen(at(1, 3, 3)));
    EXPECT_TRUE(seen(at(1, 3, 4)));
    EXPECT_TRUE(seen(at(0, 2, 2)));
    EXPECT_TRUE(at(1, 3, 3).flag() & MAPFLAG_ONSCREEN);
    // Both rats count, the one through the portal and the one in the viewer's own room, which is
    // in sight despite its variable's name.
    EXPECT_EQ(glbMobsInFOV[MOB_RAT], 2);
    EXPECT_EQ(glbMobsInFOV[MOB_BAT], 0);
    ASSERT_NE(map->getScreenPos(), nullptr);
    // Screen lookups are offsets from the avatar: six columns along from (4, 3) of room 0 lies (3,
    // 3) of room 1, beyond the portal.
    EXPECT_EQ(map->getScreenPos()->lookup(6, 0), at(1, 3, 3));
}

TEST(Fov, ACreatureSeenTwiceIsCountedTwice)
{
    MAP_HOLDER loopMap;
    ROOM *loop = drawLoop(*loopMap);
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(loop->buildPos(1, 1), false);
    loopMap->setAvatar(avatar);
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(loop->buildPos(3, 1), false);
    loopMap->rebuildFOV();
    // The corridor repeats every four columns: the rat shows in twenty of the 81.
    EXPECT_EQ(glbMobsInFOV[MOB_RAT], 20);
}

TEST_F(TurnWorld, ARebuildClearsOldFlagsAndWithoutAnAvatarStops)
{
    MOB *avatar = placeAvatar(at(0, 4, 3));
    map->rebuildFOV();
    EXPECT_TRUE(seen(at(1, 3, 4)));

    // Moving the avatar is not enough to change the flags; the rebuild that follows has to drop
    // those left by the earlier view.
    avatar->move(at(1, 2, 4), false);
    map->rebuildFOV();
    EXPECT_FALSE(seen(at(0, 2, 2)));
    EXPECT_FALSE(at(0, 2, 2).flag() & MAPFLAG_ONSCREEN);

    // With no avatar there is nothing to see from, yet the old flags and counts must still be
    // cleared.
    map->setAvatar(nullptr);
    glbMobsInFOV[MOB_AVATAR] = 3;
    map->rebuildFOV();
    EXPECT_FALSE(seen(at(1, 2, 4)));
    EXPECT_EQ(glbMobsInFOV[MOB_AVATAR], 0);
}

// The wanted offsets are in the axes of a, so the angle of a changes them even when both squares
// stay the same.
struct DeltaCase {
    const char *name;
    POS a, b;
    int wantDx, wantDy;
};

TEST_F(TurnWorld, ComputeDeltaAcrossATurnedPortalLeadsBackToTheSquare)
{
    placeAvatar(at(0, 4, 3));
    int dx = 0, dy = 0;
    // No rebuild has run yet, so there is no screen to measure on and the call must fail.
    EXPECT_FALSE(map->computeDelta(at(0, 4, 3), at(1, 3, 3), dx, dy));
    map->rebuildFOV();

    const DeltaCase cases[] = {
        {"from the viewer into the turned room", at(0, 4, 3), at(1, 3, 3), 6, 0},
        {"from the turned room back to the viewer", at(1, 3, 3), at(0, 4, 3), 0, -6},
        {"from a creature in the turned room facing another way", at(1, 3, 3, 2), at(0, 4, 3), 0,
         6},
        {"between two squares of the turned room", at(1, 3, 2), at(1, 3, 4), 0, 2},
        {"from beside the viewer, diagonal first", at(0, 4, 2), at(1, 3, 3), 6, 1},
    };
    for (const DeltaCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(map->computeDelta(c.a, c.b, dx, dy));
        EXPECT_EQ(dx, c.wantDx);
        EXPECT_EQ(dy, c.wantDy);
        // The round trip: walking the measured offset from a must arrive at b, whatever turn the
        // portal makes. Turning a by 2 flips (0, -6) into (0, 6), and both lead to the same
        // square.
        EXPECT_EQ(c.a.delta(dx, dy), c.b);
    }
    EXPECT_EQ(at(1, 3, 3).dist(at(0, 4, 3)), 6);
}

TEST_F(TurnWorld, ComputeDeltaNeedsBothSquaresOnScreen)
{
    ROOM *apart = drawRoom(*map, {"#...#"});
    placeAvatar(at(0, 4, 3));
    map->rebuildFOV();
    // Values no call here would produce: a failed computeDelta must leave both outputs as they
    // were.
    int dx = 11, dy = 12;
    EXPECT_FALSE(map->computeDelta(at(0, 4, 3), apart->buildPos(2, 0), dx, dy));
    EXPECT_FALSE(map->computeDelta(POS(), at(0, 4, 3), dx, dy));
    EXPECT_EQ(dx, 11);
    EXPECT_EQ(dy, 12);

    // The two squares can be measured on the original after its rebuild, but the copy has had no
    // rebuild of its own and must answer false.
    std::unique_ptr<MAP> copy(new MAP(*map));
    EXPECT_FALSE(
        copy->computeDelta(POS(0, copy.get(), 4, 3, 0), POS(1, copy.get(), 3, 3, 0), dx, dy));
}
} // namespace

// Sight taken from the body while the spirit wanders.
TEST(Fov, AMeditatingAvatarSeesFromItsSpiritNotItsBody)
{
    MAP_HOLDER map;
    ROOM *cells = drawRoom(*map, {"#######", "#..#..#", "#######"});
    cells->setTile(1, 1, TILE_SACREDISLE);
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(cells->buildPos(1, 1), false);
    map->setAvatar(avatar);
    ASSERT_TRUE(avatar->actionMeditate());
    // Only the spirit moves, into the right-hand cell; the body stays at x = 1 behind the wall at
    // x = 3. Sight must therefore reach x = 4 and miss x = 2.
    avatar->meditateMove(cells->buildPos(5, 1));
    map->rebuildFOV();
    EXPECT_TRUE(seen(cells->buildPos(4, 1)));
    EXPECT_FALSE(seen(cells->buildPos(2, 1)));
    // The origin of the screen map follows the spirit too.
    EXPECT_EQ(map->getScreenPos()->lookup(0, 0), cells->buildPos(5, 1));
}
