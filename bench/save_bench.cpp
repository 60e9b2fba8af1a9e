// Benchmarks of the saved game: a played level written to its file, and read back from it.
#include "shipped_level.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
// A level of the shipped rooms after some walking, with the avatar carrying more than it began.
MAP *playedLevel()
{
    MAP *map = buildShippedLevel(3);
    MOB *avatar = map->getAvatar();
    for (int i = 0; i < 20; i++)
        (void)avatar->actionBump(1, 0);
    avatar->giftItem(ITEM_ARROW)->setCount(12);
    avatar->giftItem(ITEM_BREAD);
    return map;
}

// A folder of its own for the save, removed with it at the end of the benchmark.
class SAVE_FOLDER
{
  public:
    SAVE_FOLDER()
    {
        char pattern[] = "/tmp/orcbenchXXXXXX";
        if (mkdtemp(pattern))
            myDir = pattern;
    }
    ~SAVE_FOLDER()
    {
        std::remove(path().c_str());
        std::remove((path() + ".tmp").c_str());
        rmdir(myDir.c_str());
    }
    SAVE_FOLDER(const SAVE_FOLDER &) = delete;
    SAVE_FOLDER &operator=(const SAVE_FOLDER &) = delete;

    bool ok() const { return !myDir.empty(); }
    std::string path() const { return myDir + "/orc.sav"; }

  private:
    std::string myDir;
};

// The whole save: the bytes, the temporary file, both syncs and the rename.
void BM_SaveLevel(benchmark::State &state)
{
    MAP *map = playedLevel();
    SAVE_FOLDER folder;
    if (!folder.ok())
        state.SkipWithError("no temporary folder");
    const std::string path = folder.path();
    for (auto _ : state)
        if (!map->save(path.c_str()))
            state.SkipWithError("the save failed");
    state.counters["file_bytes"] = double(map->saveBytes().size());
    map->decRef();
}
BENCHMARK(BM_SaveLevel)->Unit(benchmark::kMillisecond);

// The bytes alone, built in memory: what the save costs before the disk is asked.
void BM_SaveBytes(benchmark::State &state)
{
    MAP *map = playedLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(map->saveBytes());
    map->decRef();
}
BENCHMARK(BM_SaveBytes)->Unit(benchmark::kMillisecond);

// The whole load: reading the file, every check, building the level and removing the file.
void BM_LoadLevel(benchmark::State &state)
{
    MAP *map = playedLevel();
    SAVE_FOLDER folder;
    if (!folder.ok())
        state.SkipWithError("no temporary folder");
    const std::string path = folder.path();
    const std::string bytes = map->saveBytes();
    map->decRef();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary) << bytes;
        state.ResumeTiming();
        MAP *loaded = MAP::load(path.c_str());
        if (!loaded) {
            state.SkipWithError("the load failed");
            break;
        }
        loaded->incRef();
        loaded->decRef();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
} // namespace
