// Room types: depth, stocking, colour, loot and fragment rules of each kind of room.
#pragma once

#include <cstdint>

#include "defs/enums.h"

struct ROOMTYPE_DEF {
    // Fragment files whose names begin with this belong to the type.
    const char *prefix;
    std::int16_t depth;
    // Least gold piles, random items and random creatures a built room holds.
    std::uint8_t mingold;
    std::uint8_t minitems;
    std::uint8_t minmobs;
    // R, G, B.
    std::uint8_t wallcolour[3];
    // Book found by walking in a discovered room of the type, with lootchance percent per step.
    ITEM_NAMES lootitem;
    std::uint8_t lootchance;
    // Fragments may be mirrored or transposed.
    bool flipok : 1;
    // Walls can hold portals made by the portal spell.
    bool portalwalls : 1;
    // One of each kind is placed in every block of rooms of the type; ends with ITEM_NONE.
    const ITEM_NAMES *guaranteed;
};

extern const ROOMTYPE_DEF glb_roomtypedefs[];
