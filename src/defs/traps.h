// Traps: the damage, look and affliction of each kind of trap.
#pragma once

#include "core/dice.h"
#include "defs/enums.h"

struct TRAP_DEF {
    DICE damage;
    const char *name;
    // Look of the screen event where the trap is sprung or found.
    unsigned char symbol;
    ATTR_NAMES attr;
    ELEMENT_NAMES element;
    // Handed to the victim, one of it, when sprung; ITEM_NONE for none.
    ITEM_NAMES item;
};

extern const TRAP_DEF glb_trapdefs[];
