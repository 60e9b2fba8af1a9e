// libFuzzer target: the fragment reader takes any text without a fault, and a fragment it
// accepts builds a room in every orientation. The first byte chooses the room type, the
// village for 0.
#include "defs/glbdef.h"
#include "world/fragment.h"
#include "world/map.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const ROOMTYPE_NAMES type = ROOMTYPE_NAMES(1 + data[0] % (NUM_ROOMTYPES - 1));
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::unique_ptr<FRAGMENT> fragment = FRAGMENT::fromText(text, "fuzzed.map");
    if (!fragment)
        return 0;
    MAP *map = new MAP;
    map->incRef();
    for (int orientation = 0; orientation < 7; orientation++)
        fragment->buildRoom(map, type, orientation);
    map->decRef();
    return 0;
}
