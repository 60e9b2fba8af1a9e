// libFuzzer target: the fragment reader takes any text without a fault, and a fragment it
// accepts builds a room in every orientation. The first byte chooses the room type, the
// village for 0.
#include "defs/glbdef.h"
#include "world/fragment.h"
#include "world/map.h"
#include "world/room.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// Unknown characters are the commonest input; naming each on standard error would take most of the
// run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FRAGMENT::setUnknownCharReports(false);
    return 0;
}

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
    for (int orientation = 0; orientation < 7; orientation++) {
        const ROOM *room = fragment->buildRoom(map, type, orientation);
        const bool swapped = orientation & 4;
        if (room->getWidth() != (swapped ? fragment->getHeight() : fragment->getWidth()) ||
            room->getHeight() != (swapped ? fragment->getWidth() : fragment->getHeight()))
            std::abort();
    }
    map->decRef();
    return 0;
}
