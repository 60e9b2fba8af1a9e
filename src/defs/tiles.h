// Terrain: what every tile looks like and how creatures and sight treat it.
#pragma once

#include "defs/enums.h"

struct TILE_DEF {
    const char *name;
    unsigned char symbol;
    ATTR_NAMES attr;
    // Replaces this tile in village rooms while the delusion lasts; TILE_NONE for no change.
    TILE_NAMES deludedtile;
    bool walkable : 1;
    bool transparent : 1;
    // Enterable by creatures that pass through walls.
    bool phaseable : 1;
    bool diggable : 1;
    // Drawn in its room's wall colour instead of attr.
    bool roomcolour : 1;
    // Mentioned to a creature standing on it.
    bool notable : 1;
    // Seen through and over when next to the viewer.
    bool seeadjacent : 1;
    // Never chosen by creatures walking at random.
    bool avoided : 1;
};

extern const TILE_DEF glb_tiledefs[];
