// Ring classes: the true name and armour bonuses of each.
#pragma once

#include <cstdint>

#include "defs/enums.h"

struct RING_DEF {
    const char *name;
    // Armour bonus against damage of the ring's element; negative makes the wearer vulnerable.
    std::int16_t resist;
    // Armour bonus against ranged attacks.
    std::int16_t deflection;
    ELEMENT_NAMES element;
};

extern const RING_DEF glb_ringdefs[];
