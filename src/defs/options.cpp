// The title menu labels, one per OPTION_NAMES value.
#include "defs/options.h"

#include <iterator>

constexpr const char *glb_optiondefs[] = {
    "Instructions",       // OPTION_INSTRUCTIONS
    "Play",               // OPTION_PLAY
    "Toggle Coins",       // OPTION_TOGGLECOINS
    "Toggle Full Screen", // OPTION_FULLSCREEN
    "Quit",               // OPTION_QUIT
};
static_assert(std::size(glb_optiondefs) == NUM_OPTIONS, "one label per OPTION_NAMES value");
