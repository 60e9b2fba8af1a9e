// How harm reaches a creature: armour counts against blows and missiles, not from within.
#pragma once

enum ATTACKSTYLE_NAMES {
    // Blows and traps.
    ATTACKSTYLE_MELEE,
    // Missiles and blasts.
    ATTACKSTYLE_RANGED,
    // Digestion, poison, acid drunk, life paid for spells.
    ATTACKSTYLE_INTERNAL,
    NUM_ATTACKSTYLES
};
