// The screen map walked over room arrays against the walk by POS::delta for every cell, and
// sight built on it against a plain rebuild, over small worlds and whole built levels.
#include "sight_fixture.h"

#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "world/game_state.h"
#include "world/roomstep.h"
#include "world/scrpos.h"

#include <libtcod/fov.hpp>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr int HALF_WIDTH = 40, HALF_HEIGHT = 25;
constexpr MAPFLAG_NAMES SIGHT = MAPFLAG_NAMES(MAPFLAG_FOV | MAPFLAG_ONSCREEN);

// The plain tile of the cell's square, as the screen map keeps it for each cell.
TILE_NAMES plainTile(const SCRPOS &screen, int x, int y)
{
    int inWindow = std::abs(x) <= screen.halfWidth() && std::abs(y) <= screen.halfHeight();
    if (!inWindow)
        return TILE_INVALID;
    int cell = (x + screen.halfWidth()) + (y + screen.halfHeight()) * (2 * screen.halfWidth() + 1);
    return TILE_NAMES(screen.plainTiles()[cell]);
}

// Cells of the two walks that differ in room, square, angle or tile; the first one is reported.
int differingCells(const POS &centre, int halfWidth = HALF_WIDTH, int halfHeight = HALF_HEIGHT)
{
    SCRPOS fast(centre, halfWidth, halfHeight, SCRPOS::WALK::FAST);
    SCRPOS plain(centre, halfWidth, halfHeight, SCRPOS::WALK::PLAIN);
    int differing = 0;
    for (int y = -halfHeight - 1; y <= halfHeight + 1; y++) {
        for (int x = -halfWidth - 1; x <= halfWidth + 1; x++) {
            POS a = fast.lookup(x, y), b = plain.lookup(x, y);
            ROOM *room = b.room();
            TILE_NAMES tile = room ? room->getTile(b.x(), b.y()) : TILE_INVALID;
            bool same = a.roomId() == b.roomId() && a.x() == b.x() && a.y() == b.y() &&
                        a.angle() == b.angle() && a.map() == b.map() && fast.roomAt(x, y) == room &&
                        plainTile(fast, x, y) == tile;
            if (!same && differing++ == 0)
                ADD_FAILURE() << "cell " << x << "," << y << ": room " << a.roomId() << " at "
                              << a.x() << "," << a.y() << " angle " << a.angle()
                              << ", the plain walk has room " << b.roomId() << " at " << b.x()
                              << "," << b.y() << " angle " << b.angle();
        }
    }
    return differing;
}

// Every square of the room, blank ones included, at every angle.
void expectSameWalksFromEverySquare(const ROOM &room, int halfWidth, int halfHeight)
{
    for (int y = 0; y < room.getHeight(); y++)
        for (int x = 0; x < room.getWidth(); x++)
            for (int angle = 0; angle < 4; angle++) {
                SCOPED_TRACE(testing::Message()
                             << "centre " << x << "," << y << " angle " << angle);
                ASSERT_EQ(differingCells(room.buildPos(x, y).rotate(angle), halfWidth, halfHeight),
                          0);
            }
}

TEST_F(TurnWorld, WalksAgreeThroughAQuarterTurnAndFromBlankSquares)
{
    // Windows wider than tall and taller than wide reach past the rooms both ways.
    expectSameWalksFromEverySquare(*west, 12, 5);
    expectSameWalksFromEverySquare(*south, 4, 11);
}

TEST(ScreenWalk, WalksAgreeInACorridorWhoseEndsMeetAndInAnInvalidCentre)
{
    MAP_HOLDER map;
    ROOM *loop = drawLoop(*map);
    expectSameWalksFromEverySquare(*loop, 9, 3);
    EXPECT_EQ(differingCells(POS()), 0);
    EXPECT_EQ(differingCells(POS(-1, map.map, 3, 1, 2)), 0);
}

// Sight as a plain rebuild makes it: the screen map by POS::delta, a new grid, and the flags and
// counts gathered aside instead of on the level.
struct PlainSight {
    std::vector<std::vector<uint8_t>> flags;
    std::vector<int> counts = std::vector<int>(NUM_MOBS, 0);
};

PlainSight plainSight(MAP &map, const POS &viewpoint)
{
    PlainSight sight;
    for (int r = 0; r < map.numRooms(); r++)
        sight.flags.emplace_back(size_t(map.getRoom(r)->getWidth() * map.getRoom(r)->getHeight()),
                                 0);
    SCRPOS screen(viewpoint, HALF_WIDTH, HALF_HEIGHT, SCRPOS::WALK::PLAIN);
    TCODMap fov(2 * HALF_WIDTH + 1, 2 * HALF_HEIGHT + 1);
    auto mark = [&](const POS &p, uint8_t flag) {
        if (ROOM *room = p.room())
            sight.flags[size_t(p.roomId())][size_t(p.x() + p.y() * room->getWidth())] |= flag;
    };
    for (int y = -HALF_HEIGHT; y <= HALF_HEIGHT; y++) {
        for (int x = -HALF_WIDTH; x <= HALF_WIDTH; x++) {
            POS p = screen.lookup(x, y);
            mark(p, MAPFLAG_ONSCREEN);
            const TILE_DEF &def = glb_tiledefs[p.tile()];
            bool open =
                (x == 0 && y == 0) || (std::abs(x) <= 1 && std::abs(y) <= 1 && def.seeadjacent);
            fov.setProperties(x + HALF_WIDTH, y + HALF_HEIGHT, open || def.transparent,
                              open || def.walkable);
        }
    }
    fov.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);
    for (int y = -HALF_HEIGHT; y <= HALF_HEIGHT; y++) {
        for (int x = -HALF_WIDTH; x <= HALF_WIDTH; x++) {
            if (!fov.isInFov(x + HALF_WIDTH, y + HALF_HEIGHT))
                continue;
            POS p = screen.lookup(x, y);
            mark(p, MAPFLAG_FOV);
            if (MOB *mob = p.mob())
                sight.counts[size_t(mob->getDefinition())]++;
        }
    }
    return sight;
}

// Squares whose sight flags differ from the plain rebuild's, and whether the counts (of the
// game that rebuilt the sight) agree.
int differingSquares(MAP &map, const PlainSight &plain, const GAME_STATE &game = glb_game())
{
    int differing = 0;
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                differing += (room->getFlag(x, y) & SIGHT) !=
                             plain.flags[size_t(r)][size_t(x + y * room->getWidth())];
    }
    EXPECT_EQ(std::vector<int>(game.myMobsInFOV, game.myMobsInFOV + NUM_MOBS), plain.counts);
    return differing;
}

class ScreenWalkOverLevels : public SHIPPED_LEVELS
{
  protected:
    void SetUp() override { map = build(GetParam()); }
    void TearDown() override
    {
        SHIPPED_LEVELS::TearDown();
        map->decRef();
    }

    MAP *map = nullptr;
};

TEST_P(ScreenWalkOverLevels, EveryStepFromEverySquareIsTheStepByDelta)
{
    // Blank squares and walls included: walks step from every square they reach.
    ROOM *none = nullptr;
    for (int r = 0; r < map->numRooms(); r++) {
        ROOM *room = map->getRoom(r);
        for (int i = 0; i < room->getWidth() * room->getHeight(); i++) {
            for (int angle = 0; angle < 4; angle++) {
                for (int delusion = 0; delusion < 2; delusion++) {
                    glbDelusion = delusion;
                    POS p = room->buildPos(i % room->getWidth(), i / room->getWidth());
                    p.setAngle(angle);
                    for (int dir = 0; dir < 8; dir++) {
                        int dx, dy;
                        rand_angletodir(dir, dx, dy);
                        ROOM *stepRoom = room;
                        POS got;
                        TILE_NAMES tile = roomstep_walk(p, stepRoom, dx, dy, got);
                        POS want = p.delta(dx, dy);
                        TILE_NAMES wantTile =
                            want.room() ? want.room()->getTile(want.x(), want.y()) : TILE_INVALID;
                        ASSERT_TRUE(got == want && got.angle() == want.angle() &&
                                    got.map() == want.map() && stepRoom == want.room() &&
                                    tile == wantTile)
                            << "room " << r << " square " << p.x() << "," << p.y() << " angle "
                            << angle << " delusion " << delusion << " step " << dx << "," << dy
                            << ": room " << got.roomId() << " at " << got.x() << "," << got.y()
                            << " angle " << got.angle() << ", by delta room " << want.roomId()
                            << " at " << want.x() << "," << want.y() << " angle " << want.angle();
                    }
                }
            }
        }
    }
    // No room: the step stays where it is, as delta does.
    POS got;
    EXPECT_EQ(roomstep_walk(POS(-1, map, 2, 3, 1), none, 1, 1, got), TILE_INVALID);
    EXPECT_TRUE(got == POS(-1, map, 2, 3, 1) && got.angle() == 1);
}

#ifdef ORC_SANITIZED
// Under a sanitizer each centre takes one of the eight views in turn, as the whole set takes
// minutes there.
constexpr bool EVERY_VIEW = false;
#else
constexpr bool EVERY_VIEW = true;
#endif

TEST_P(ScreenWalkOverLevels, WalksAgreeFromEveryWalkableSquare)
{
    // A window of a room or two each way from every centre, so that the test stays quick; whole
    // windows are compared below, from one square of each room.
    int centres = 0;
    for (int r = 0; r < map->numRooms(); r++) {
        const ROOM &room = *map->getRoom(r);
        for (int y = 0; y < room.getHeight(); y++) {
            for (int x = 0; x < room.getWidth(); x++) {
                if (!glb_tiledefs[room.getTile(x, y)].walkable)
                    continue;
                centres++;
                for (int view = 0; view < 8; view++) {
                    if (!EVERY_VIEW && view != centres % 8)
                        continue;
                    const int angle = view / 2, delusion = view % 2;
                    SCOPED_TRACE(testing::Message()
                                 << "room " << r << " centre " << x << "," << y << " angle "
                                 << angle << " delusion " << delusion);
                    glbDelusion = delusion;
                    ASSERT_EQ(differingCells(room.buildPos(x, y).rotate(angle), 12, 8), 0);
                }
            }
        }
    }
    EXPECT_GT(centres, 1000);
}

TEST_P(ScreenWalkOverLevels, WholeWindowsAndSightMatchThePlainOnesFromASquareOfEveryRoom)
{
    // Each rebuild follows the one before, on the same kept grid, as in the game.
    for (int r = 0; r < map->numRooms(); r++) {
        const ROOM &room = *map->getRoom(r);
        for (int i = 0; i < room.getWidth() * room.getHeight(); i++) {
            POS square = room.buildPos(i % room.getWidth(), i / room.getWidth());
            if (!glb_tiledefs[square.tile()].walkable || square.mob())
                continue;
            for (int angle = 0; angle < 4; angle++) {
                for (int delusion = 0; delusion < 2; delusion++) {
                    SCOPED_TRACE(testing::Message()
                                 << "room " << r << " angle " << angle << " delusion " << delusion);
                    glbDelusion = delusion;
                    ASSERT_EQ(differingCells(square.rotate(angle)), 0);
                    map->getAvatar()->setPos(square.rotate(angle));
                    map->rebuildFOV();
                    ASSERT_EQ(differingSquares(*map, plainSight(*map, square.rotate(angle))), 0);
                }
            }
            break;
        }
    }
}

TEST_P(ScreenWalkOverLevels, AThreadsFirstSightMatchesThePlainOne)
{
    // The grid kept for each thread sets only cells that changed, so its first rebuild relies on
    // knowing what a new grid holds.
    POS viewpoint = map->getAvatar()->getPos();
    GAME_STATE game;
    std::thread([&] {
        GAME_SCOPE playing(game);
        map->rebuildFOV();
    }).join();
    ASSERT_EQ(differingSquares(*map, plainSight(*map, viewpoint), game), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenWalkOverLevels, ::testing::Values(3L, 41L));
} // namespace
