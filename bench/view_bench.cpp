// Benchmark of the world view: one frame of a built level drawn into the root console.
#include "core/rand.h"
#include "creatures/mob.h"
#include "ui/display.h"
#include "ui/gfxengine.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
bool openConsoleOnce()
{
    static bool open = false;
    if (open)
        return true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string font = std::string(ORC_SOURCE_DIR) + "/game/font.png";
    if (!gfx_openConsole("orcvale bench", false, font.c_str()))
        return false;
    gfx_init();
    open = true;
    return true;
}

// Other benchmarks of this program may have loaded the rooms already.
void loadRooms()
{
    if (!MAP::fragments(ROOMTYPE_VILLAGE).entries())
        MAP::init((std::string(ORC_SOURCE_DIR) + "/game/rooms").c_str());
}

// The village around the avatar with its field of view, and a copy of it, as the engine
// publishes them.
struct VIEWED_LEVEL {
    DISPLAY display{0, 0, 80, 40};
    MAP *map = nullptr;
    MAP *copy = nullptr;

    VIEWED_LEVEL()
    {
        display.setFixedMaps(true);
        loadRooms();
        rand_setseed(1);
        map = new MAP(1, MOB::create(MOB_AVATAR), &display);
        map->incRef();
        map->rebuildFOV();
        copy = new MAP(*map);
        copy->incRef();
        copy->rebuildFOV();
    }
    ~VIEWED_LEVEL()
    {
        copy->decRef();
        map->decRef();
    }
    POS centre(MAP *of) const { return of->getAvatar()->getPos(); }
};

// Each frame draws a new copy of the level, so nothing of the last frame can be kept.
void BM_DisplayFrame(benchmark::State &state)
{
    if (!openConsoleOnce()) {
        state.SkipWithError("no console");
        return;
    }
    VIEWED_LEVEL level;
    level.display.display(level.centre(level.map), false);
    bool onCopy = false;
    for (auto _ : state) {
        onCopy = !onCopy;
        level.display.display(level.centre(onCopy ? level.copy : level.map), false);
    }
}
BENCHMARK(BM_DisplayFrame)->Unit(benchmark::kMicrosecond);

// The same copy and view as the frame before: what a frame costs while the player thinks.
void BM_DisplayFrameUnchanged(benchmark::State &state)
{
    if (!openConsoleOnce()) {
        state.SkipWithError("no console");
        return;
    }
    VIEWED_LEVEL level;
    POS centre = level.centre(level.map);
    level.display.display(centre, false);
    for (auto _ : state)
        level.display.display(centre, false);
}
BENCHMARK(BM_DisplayFrameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
