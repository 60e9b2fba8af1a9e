// The shipped rooms are read once for all the benchmarks.
#include "shipped_level.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/map.h"

#include <string>

void loadShippedRooms()
{
    static bool loaded = false;
    if (!loaded) {
        MAP::init((std::string(ORC_SOURCE_DIR) + "/game/rooms").c_str());
        loaded = true;
    }
}

MAP *buildShippedLevel(long seed)
{
    loadShippedRooms();
    rand_setseed(seed);
    MAP *map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
    map->incRef();
    return map;
}
