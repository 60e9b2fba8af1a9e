// The trap table, one row per TRAP_NAMES value.
#include "defs/traps.h"

#include <iterator>

// Gives the damage, look and affliction of each trap, in enum order. A trap may work through its
// item alone: TRAP_LIGHT has all-zero dice and hands over ITEM_BLIND, while TRAP_PIT has dice and
// no item.
constexpr TRAP_DEF glb_trapdefs[] = {
    // TRAP_ARROW
    {{1, 2, 0}, "arrow trap", '/', ATTR_TAN, ELEMENT_PHYSICAL, ITEM_ARROW},
    // TRAP_LIGHT
    {{0, 0, 0}, "light trap", '^', ATTR_YELLOW_B, ELEMENT_LIGHT, ITEM_BLIND},
    // TRAP_PIT
    {{1, 2, 0}, "pit trap", '^', ATTR_LIGHTGREY, ELEMENT_PHYSICAL, ITEM_NONE},
    // TRAP_FIRE
    {{1, 3, 0}, "fire trap", '&', ATTR_PULSE_FIRE, ELEMENT_FIRE, ITEM_NONE},
    // TRAP_ROCK
    {{1, 2, 0}, "falling rock trap", '*', ATTR_LIGHTGREY, ELEMENT_PHYSICAL, ITEM_NONE},
    // TRAP_BOULDER
    {{1, 2, 0}, "falling boulder trap", '0', ATTR_LIGHTGREY, ELEMENT_PHYSICAL, ITEM_NONE},
    // TRAP_SPIKEDPIT
    {{1, 3, 0}, "spiked pit trap", '^', ATTR_CYAN, ELEMENT_PHYSICAL, ITEM_NONE},
};
// Compares the counts only, so the order of the rows must be kept by hand.
static_assert(std::size(glb_trapdefs) == NUM_TRAPS, "one trap row per TRAP_NAMES value");
