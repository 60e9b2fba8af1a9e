// Spells: name, mana cost, teaching book and aiming of each.
#pragma once

#include <cstdint>

#include "defs/enums.h"

struct SPELL_DEF {
    const char *name;
    // Not read for SPELL_HEAL, whose cost depends on the wounds healed.
    std::uint8_t mana;
    // Must be carried for the spell to be offered.
    ITEM_NAMES book;
    bool needsdirection : 1;
};

extern const SPELL_DEF glb_spelldefs[];
