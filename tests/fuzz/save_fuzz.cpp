// libFuzzer target: the save loader takes any bytes without a fault, and a level it accepts is
// one the game can use and save again.
#include "world/map.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MAP *map = MAP::loadFromBytes(data, size);
    if (!map)
        return 0;
    map->incRef();
    // The engine's first use of a loaded level: sight through its portals from the avatar.
    map->rebuildFOV();
    const std::string again = map->saveBytes();
    MAP *reloaded = MAP::loadFromBytes(again);
    if (!reloaded || reloaded->saveBytes() != again)
        std::abort();
    reloaded->incRef();
    reloaded->decRef();
    map->decRef();
    return 0;
}
