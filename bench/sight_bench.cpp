// Benchmarks of sight and distance: the screen map, the field of view and a full flood.
#include "core/rand.h"
#include "creatures/mob.h"
#include "shipped_level.h"
#include "world/map.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <benchmark/benchmark.h>
#include <libtcod/fov.hpp>

#include <string>
#include <vector>

namespace
{
// Every walkable square of the level in a shuffled order, so no two floods share a goal.
std::vector<POS> walkableSquares(MAP *map)
{
    std::vector<POS> squares;
    for (int r = 0; r < map->numRooms(); r++) {
        ROOM *room = map->getRoom(r);
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                if (glb_tiledefs[room->buildPos(x, y).tile()].walkable)
                    squares.push_back(room->buildPos(x, y));
    }
    for (size_t i = squares.size(); i > 1; i--)
        std::swap(squares[i - 1], squares[size_t(rand_choice(int(i)))]);
    return squares;
}

// A second chain of blocks as large as the level's own, left unlinked: sight around the avatar
// is the same, on a level of twice the rooms.
void doubleTheRooms(MAP *map)
{
    const struct {
        ROOMTYPE_NAMES type;
        int size;
    } blocks[] = {{ROOMTYPE_DEPTH1, 3}, {ROOMTYPE_DEPTH2, 4}, {ROOMTYPE_DEPTH3, 4},
                  {ROOMTYPE_DEPTH4, 4}, {ROOMTYPE_DEPTH5, 5}, {ROOMTYPE_FINAL, 2}};
    ROOM *prev = map->getRoom(0);
    int prevDir = 1;
    for (const auto &b : blocks)
        map->buildSquare(b.type, prev, prevDir, prev, prevDir, b.size, b.size);
}

// A rebuild made in full, as after a square changed (with none changed, so that the library's
// grid has no cells to set again). The argument is how many times the shipped level's rooms the
// level holds.
void BM_RebuildFOV(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    if (state.range(0) == 2)
        doubleTheRooms(map);
    for (auto _ : state) {
        map->noteShapeChange();
        map->rebuildFOV();
    }
    state.counters["rooms"] = map->numRooms();
    map->decRef();
}
BENCHMARK(BM_RebuildFOV)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A rebuild with nothing changed but the creatures, as after their moves: the screen map and
// the field of view are kept, and only the marks and counts made again.
void BM_RebuildFOVKept(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    for (auto _ : state)
        map->rebuildFOV();
    map->decRef();
}
BENCHMARK(BM_RebuildFOVKept)->Unit(benchmark::kMicrosecond);

// Sight as a walk meets it: the avatar steps back and forth between two squares, so the screen
// shifts by a column each time and the kept grid has cells to set again.
void BM_RebuildFOVStepping(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    MOB *avatar = map->getAvatar();
    POS squares[2] = {avatar->getPos(), avatar->getPos()};
    for (int dx : {1, -1}) {
        POS next = squares[0].delta(dx, 0);
        if (glb_tiledefs[next.tile()].walkable && !next.mob()) {
            squares[1] = next;
            break;
        }
    }
    int at = 0;
    for (auto _ : state) {
        at ^= 1;
        avatar->setPos(squares[at]);
        map->rebuildFOV();
    }
    state.counters["steps"] = squares[1] != squares[0];
    avatar->setPos(squares[0]);
    map->decRef();
}
BENCHMARK(BM_RebuildFOVStepping)->Unit(benchmark::kMicrosecond);

// The floor under BM_RebuildFOV: the library alone, fed the cells that sight saw on the same
// level, with the same algorithm and options.
void BM_BareFov(benchmark::State &state)
{
    constexpr int w = 81, h = 51;
    MAP *map = buildShippedLevel(1);
    map->rebuildFOV();
    const SCRPOS &screen = *map->getScreenPos();
    std::vector<bool> transparent(w * h), walkable(w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const TILE_DEF &def = glb_tiledefs[screen.lookup(x - w / 2, y - h / 2).tile()];
            transparent[size_t(x + y * w)] = def.transparent;
            walkable[size_t(x + y * w)] = def.walkable;
        }
    map->decRef();
    TCODMap fov(w, h);
    for (auto _ : state) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                fov.setProperties(x, y, transparent[size_t(x + y * w)],
                                  walkable[size_t(x + y * w)]);
        fov.computeFov(w / 2, h / 2, 0, true, FOV_BASIC);
        benchmark::DoNotOptimize(fov.isInFov(0, 0));
    }
}
BENCHMARK(BM_BareFov)->Unit(benchmark::kMicrosecond);

void BM_ScreenMapOfTheView(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    POS centre = map->getAvatar()->getPos();
    for (auto _ : state) {
        SCRPOS screen(centre, 40, 20);
        benchmark::DoNotOptimize(screen.lookup(40, 20));
    }
    map->decRef();
}
BENCHMARK(BM_ScreenMapOfTheView)->Unit(benchmark::kMicrosecond);

void BM_DistMapFlood(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    std::vector<POS> goals = walkableSquares(map);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->buildDistMap(goals[next]));
        next = (next + 1) % goals.size();
    }
    state.counters["walkable_squares"] = double(goals.size());
    state.counters["rooms"] = map->numRooms();
    map->decRef();
}
BENCHMARK(BM_DistMapFlood)->Unit(benchmark::kMillisecond);
} // namespace
