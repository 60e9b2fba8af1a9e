// Benchmarks of the world: building a level, deep-copying it, and a plain memcpy of its bytes.
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "shipped_level.h"
#include "world/map.h"
#include "world/room.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Bytes the level owns: squares with all distance layers, rooms, creatures, items, portals.
size_t levelBytes(const MAP &map)
{
    size_t bytes = sizeof(MAP) + size_t(map.numRooms()) * sizeof(ROOM *);
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        size_t squares = size_t(room->getWidth() * room->getHeight());
        // A square counts two bytes plus one 32-bit distance per layer, so a 10 x 10 room adds 100
        // * (2 + 4 * NUM_DISTMAPS) bytes on top of its ROOM.
        bytes += sizeof(ROOM) + squares * (2 + NUM_DISTMAPS * sizeof(int32_t));
        bytes += size_t(room->portals().capacity()) * sizeof(PORTAL);
        bytes += size_t(room->mobs().capacity()) * sizeof(MOB *);
        // Capacity is counted rather than entries, and each slot as a pointer plus a whole item,
        // so spare slots raise the estimate too.
        bytes += size_t(room->items().capacity()) * (sizeof(ITEM *) + sizeof(ITEM));
        for (int i = 0; i < room->mobs().entries(); i++) {
            const MOB *mob = room->mobs()(i);
            bytes +=
                sizeof(MOB) + size_t(mob->inventory().capacity()) * (sizeof(ITEM *) + sizeof(ITEM));
        }
    }
    return bytes;
}

void BM_BuildLevel(benchmark::State &state)
{
    // Called ahead of the loop, or the first timed round could include reading the room files.
    loadShippedRooms();
    long seed = 1;
    for (auto _ : state) {
        MAP *map = buildShippedLevel(seed++);
        benchmark::DoNotOptimize(map);
        map->decRef();
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_CopyLevel(benchmark::State &state)
{
    loadShippedRooms();
    MAP *map = buildShippedLevel(1);
    for (auto _ : state) {
        MAP *copy = new MAP(*map);
        benchmark::DoNotOptimize(copy);
        // No reference was taken on the copy, so it is deleted directly; its destruction is part
        // of the measured time.
        delete copy;
    }
    state.counters["level_bytes"] = double(levelBytes(*map));
    map->decRef();
}
BENCHMARK(BM_CopyLevel)->Unit(benchmark::kMicrosecond);

void BM_MemcpyLevelBytes(benchmark::State &state)
{
    loadShippedRooms();
    MAP *map = buildShippedLevel(1);
    // The level serves only to give the size, the same seed as in BM_CopyLevel, so the two timings
    // can be compared.
    size_t bytes = levelBytes(*map);
    map->decRef();
    std::vector<char> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        // Makes the compiler assume the memory is read, so it cannot drop a copy whose result is
        // never used.
        benchmark::ClobberMemory();
    }
    state.counters["level_bytes"] = double(bytes);
}
BENCHMARK(BM_MemcpyLevelBytes)->Unit(benchmark::kMicrosecond);
} // namespace
