// The ring class table, one row per RING_NAMES value.
#include "defs/rings.h"

#include <iterator>

constexpr RING_DEF glb_ringdefs[] = {
    {"plain ring", 0, 0, ELEMENT_NONE},                       // RING_PLAIN
    {"ring of cold resistance", 50, 0, ELEMENT_COLD},         // RING_RESISTCOLD
    {"ring of cold vulnerability", -25, 0, ELEMENT_COLD},     // RING_VULNCOLD
    {"ring of acid resistance", 50, 0, ELEMENT_ACID},         // RING_RESISTACID
    {"ring of acid vulnerability", -25, 0, ELEMENT_ACID},     // RING_VULNACID
    {"ring of deflection", 0, 50, ELEMENT_NONE},              // RING_DEFLECTION
    {"magnetic ring", 0, -25, ELEMENT_NONE},                  // RING_MAGNETIC
    {"ring of searching", 0, 0, ELEMENT_NONE},                // RING_SEARCHING
    {"ring of poison resistance", 50, 0, ELEMENT_POISON},     // RING_RESISTPOISON
    {"ring of poison vulnerability", -25, 0, ELEMENT_POISON}, // RING_VULNPOISON
};
static_assert(std::size(glb_ringdefs) == NUM_RINGS, "one ring row per RING_NAMES value");
