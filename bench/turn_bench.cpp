// Benchmarks of a turn: every creature acting once, and one whole step of the engine thread.
#include "core/rand.h"
#include "creatures/mob.h"
#include "engine/engine.h"
#include "shipped_level.h"
#include "world/game_state.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
// The creatures of a built level soon settle; a new level every so many turns keeps them busy.
const int TURNS_PER_LEVEL = 200;

MAP *freshLevel(long seed)
{
    MAP *map = buildShippedLevel(seed);
    map->rebuildFOV();
    return map;
}

void BM_DoMoveNPC(benchmark::State &state)
{
    loadShippedRooms();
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

// The engine reads and writes its save in the working directory: a folder of the benchmark's
// own keeps a player's save out of reach.
class SCRATCH_FOLDER
{
  public:
    SCRATCH_FOLDER()
    {
        char pattern[] = "/tmp/orcbenchXXXXXX";
        if (mkdtemp(pattern) && getcwd(myOld, sizeof(myOld)) && chdir(pattern) == 0)
            myPath = pattern;
    }
    ~SCRATCH_FOLDER()
    {
        if (myPath.empty())
            return;
        if (chdir(myOld) != 0)
            std::perror("orcvale_bench: chdir back");
        std::remove((myPath + "/orc.sav").c_str());
        if (rmdir(myPath.c_str()) != 0)
            std::perror("orcvale_bench: rmdir");
    }
    bool ready() const { return !myPath.empty(); }

  private:
    char myOld[4096] = {};
    std::string myPath;
};

// The rotation that closes a batch shows in the published level, so it marks the batch's end.
int publishedFacing(ENGINE &engine)
{
    MAP *map = engine.copyMap();
    int facing = map && map->getAvatar() ? map->getAvatar()->getPos().angle() : -1;
    if (map)
        map->decRef();
    return facing;
}

// The engine's clock, as its last copy has it: the benchmark's own thread has a game of its own.
int publishedTime(ENGINE &engine)
{
    MAP *map = engine.copyMap();
    int time = map ? map->game().myGameMoves : 0;
    if (map)
        map->decRef();
    return time;
}

// A new level takes a new id, and its copies keep it.
int publishedLevelId(ENGINE &engine)
{
    MAP *map = engine.copyMap();
    int id = map ? map->getId() : -1;
    if (map)
        map->decRef();
    return id;
}

// Searching always uses the turn, so every command is a whole step: the avatar's action, its
// sight, every other creature, sight again and publication with the copy the engine goes on
// with. Steps are timed in batches through the real command queue; the quarter turn that closes
// a batch (no time, one more publication) is timed with it and shared out over the turns.
const int STEPS_PER_BATCH = 20;

void BM_EngineStep(benchmark::State &state)
{
    loadShippedRooms();
    SCRATCH_FOLDER folder;
    if (!folder.ready()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    ENGINE engine(nullptr);
    // Polling without a pause would fight the engine for its locks.
    auto idle = [] { std::this_thread::sleep_for(std::chrono::microseconds(20)); };
    int batches = 0;
    for (auto _ : state) {
        if (batches++ % (TURNS_PER_LEVEL / STEPS_PER_BATCH) == 0) {
            const int level = publishedLevelId(engine);
            engine.queue(ACTION_RESTART, 1);
            engine.awaitRebuild(idle);
            // The rebuild is answered before its level is published.
            while (publishedLevelId(engine) == level)
                idle();
        }
        const int turn = publishedTime(engine);
        const int turned = (publishedFacing(engine) + 1) & 3;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < STEPS_PER_BATCH; i++)
            engine.queue(ACTION_SEARCH);
        engine.queue(ACTION_ROTATE, 1);
        while (publishedFacing(engine) != turned)
            idle();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Turns the speed phases take from the avatar pass without a command, and count too.
        state.SetIterationTime(took.count() / (publishedTime(engine) - turn));
    }
}
BENCHMARK(BM_EngineStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
