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

// The village around the avatar with its field of view, as the frame after a step sees it.
void BM_DisplayFrame(benchmark::State &state)
{
    if (!openConsoleOnce()) {
        state.SkipWithError("no console");
        return;
    }
    loadRooms();
    rand_setseed(1);
    DISPLAY display(0, 0, 80, 40);
    MAP *map = new MAP(1, MOB::create(MOB_AVATAR), &display);
    map->incRef();
    map->rebuildFOV();
    POS centre = map->getAvatar()->getPos();
    display.display(centre, false);
    for (auto _ : state)
        display.display(centre, false);
    map->decRef();
}
BENCHMARK(BM_DisplayFrame)->Unit(benchmark::kMicrosecond);

} // namespace
