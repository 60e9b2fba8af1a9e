// Benchmarks of a turn: every creature acting once, and one whole step of the engine thread.
#include "core/rand.h"
#include "creatures/mob.h"
#include "engine/engine.h"
#include "engine/speed.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
void loadRooms()
{
    static bool loaded = false;
    if (loaded)
        return;
    std::string dir = __FILE__;
    dir = dir.substr(0, dir.rfind('/')) + "/../game/rooms";
    MAP::init(dir.c_str());
    loaded = true;
}

// The creatures of a built level soon settle; a new level every so many turns keeps them busy.
const int TURNS_PER_LEVEL = 200;

MAP *freshLevel(long seed)
{
    rand_setseed(seed);
    MAP *map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
    map->incRef();
    map->rebuildFOV();
    return map;
}

void BM_DoMoveNPC(benchmark::State &state)
{
    loadRooms();
    long seed = 1;
    MAP *map = freshLevel(seed);
    int turns = 0;
    for (auto _ : state) {
        if (++turns % TURNS_PER_LEVEL == 0) {
            state.PauseTiming();
            map->decRef();
            map = freshLevel(++seed);
            state.ResumeTiming();
        }
        map->doMoveNPC();
        spd_inctime();
    }
    PTRLIST<MOB *> mobs;
    state.counters["creatures"] = map->getAllMobs(mobs);
    map->decRef();
}
BENCHMARK(BM_DoMoveNPC)->Unit(benchmark::kMicrosecond);

// Searching always uses the turn, so every command is a whole step: the avatar's action, its
// sight, every other creature, sight again and publication with the copy the engine goes on
// with. Steps are timed in batches through the real command queue; the save that closes a
// batch is timed with it and shared out over the turns.
const int STEPS_PER_BATCH = 20;

void BM_EngineStep(benchmark::State &state)
{
    loadRooms();
    ENGINE engine(nullptr);
    // Polling the answer queue without a pause would fight the engine for its lock.
    auto idle = [] { std::this_thread::sleep_for(std::chrono::microseconds(20)); };
    int batches = 0;
    for (auto _ : state) {
        if (batches++ % (TURNS_PER_LEVEL / STEPS_PER_BATCH) == 0) {
            engine.queue(ACTION_RESTART, 1);
            engine.awaitRebuild(idle);
        }
        const int turn = spd_gettime();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < STEPS_PER_BATCH; i++)
            engine.queue(ACTION_SEARCH);
        engine.queue(ACTION_SAVE);
        engine.awaitSave(idle);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Turns the speed phases take from the avatar pass without a command, and count too.
        state.SetIterationTime(took.count() / (spd_gettime() - turn));
    }
}
BENCHMARK(BM_EngineStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
