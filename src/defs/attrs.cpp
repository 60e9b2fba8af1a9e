// The colour attribute table, one row per ATTR_NAMES value.
#include "defs/attrs.h"

#include <iterator>

// Gives every named colour its background, foreground and pulse flag, as constant data indexed by
// the enumeration value. The rows are positional, so their order must follow ATTR_NAMES; the name
// beside a row is only a label that the compiler does not check. Black is the commonest
// background, and the three pulsing rows hold the foreground before it is scaled. Some names share
// equal colours, such as ATTR_YELLOW and ATTR_YELLOW_B, and a change to one does not carry over to
// the other. The extern declaration in the header must be seen first, since a constexpr array
// would otherwise be private to this translation unit.
constexpr ATTR_DEF glb_attrdefs[] = {
    {{0, 0, 0}, {255, 255, 255}, false},       // ATTR_NORMAL
    {{255, 0, 0}, {0, 0, 0}, false},           // ATTR_BLACK_ON_RED
    {{0, 128, 0}, {255, 255, 255}, false},     // ATTR_WHITE_ON_GREEN
    {{16, 96, 16}, {192, 192, 192}, false},    // ATTR_GREY_ON_DARKGREEN
    {{255, 192, 128}, {255, 255, 255}, false}, // ATTR_WHITE_ON_PEACH
    {{128, 128, 0}, {255, 255, 255}, false},   // ATTR_WHITE_ON_OLIVE
    {{64, 64, 64}, {255, 255, 255}, false},    // ATTR_WHITE_ON_GREY
    {{96, 32, 32}, {192, 192, 192}, false},    // ATTR_GREY_ON_MAROON
    {{96, 32, 32}, {192, 192, 192}, false},    // ATTR_GREY_ON_MAROON_B
    {{196, 196, 196}, {0, 0, 0}, false},       // ATTR_BLACK_ON_GREY
    {{255, 255, 255}, {0, 0, 0}, false},       // ATTR_BLACK_ON_WHITE
    {{64, 196, 255}, {0, 0, 0}, false},        // ATTR_BLACK_ON_SKY
    {{0, 16, 32}, {32, 128, 255}, false},      // ATTR_BLUE_ON_NAVY
    {{0, 0, 0}, {32, 128, 196}, false},        // ATTR_STEELBLUE
    {{0, 0, 0}, {20, 30, 128}, true},          // ATTR_PULSE_BLUE
    {{0, 0, 0}, {128, 96, 32}, true},          // ATTR_PULSE_ORANGE
    {{0, 0, 0}, {192, 128, 64}, true},         // ATTR_PULSE_FIRE
    {{196, 196, 0}, {0, 0, 0}, false},         // ATTR_BLACK_ON_YELLOW
    {{0, 0, 0}, {255, 255, 0}, false},         // ATTR_YELLOW
    {{0, 0, 0}, {255, 255, 0}, false},         // ATTR_YELLOW_B
    {{0, 0, 0}, {128, 255, 128}, false},       // ATTR_LIGHTGREEN
    {{0, 0, 0}, {255, 196, 128}, false},       // ATTR_LIGHTORANGE
    {{0, 0, 0}, {255, 128, 128}, false},       // ATTR_PINK
    {{0, 0, 0}, {255, 128, 255}, false},       // ATTR_LIGHTMAGENTA
    {{0, 0, 0}, {153, 51, 0}, false},          // ATTR_BROWN
    {{0, 0, 0}, {102, 0, 255}, false},         // ATTR_VIOLET
    {{0, 0, 0}, {220, 196, 255}, false},       // ATTR_LAVENDER
    {{0, 0, 0}, {204, 153, 0}, false},         // ATTR_GOLD
    {{0, 0, 0}, {192, 192, 192}, false},       // ATTR_LIGHTGREY
    {{0, 0, 0}, {96, 96, 96}, false},          // ATTR_DARKGREY
    {{0, 0, 0}, {96, 96, 96}, false},          // ATTR_DARKGREY_B
    {{0, 0, 0}, {255, 255, 255}, false},       // ATTR_WHITE
    {{0, 0, 0}, {255, 192, 64}, false},        // ATTR_ORANGE
    {{0, 0, 0}, {255, 192, 128}, false},       // ATTR_PEACH
    {{0, 0, 0}, {192, 128, 64}, false},        // ATTR_TAN
    {{0, 0, 0}, {255, 32, 32}, false},         // ATTR_RED
    {{0, 0, 0}, {196, 32, 32}, false},         // ATTR_DARKRED
    {{0, 0, 0}, {0, 255, 0}, false},           // ATTR_GREEN
    {{0, 0, 192}, {0, 255, 0}, false},         // ATTR_GREEN_ON_BLUE
    {{0, 0, 0}, {0, 196, 0}, false},           // ATTR_DARKGREEN
    {{0, 0, 0}, {64, 64, 255}, false},         // ATTR_BLUE
    {{0, 0, 0}, {128, 128, 255}, false},       // ATTR_LIGHTBLUE
    {{0, 0, 0}, {64, 128, 128}, false},        // ATTR_TEAL
    {{0, 0, 0}, {64, 255, 255}, false},        // ATTR_CYAN
    {{0, 0, 0}, {64, 192, 192}, false},        // ATTR_DARKCYAN
    {{0, 0, 0}, {196, 196, 196}, false},       // ATTR_GREY
};
// The array takes its length from its rows, so a row added or dropped without its enumerator stops
// the build. Two rows swapped still pass and would only show as wrong colours. The check has to
// follow the definition, because the header declares the array without a bound.
static_assert(std::size(glb_attrdefs) == NUM_ATTRS, "one colour row per ATTR_NAMES value");
