// The potion class names, one per POTION_NAMES value.
#include "defs/potions.h"

#include <iterator>

constexpr const char *glb_potiondefs[] = {
    "water",         // POTION_WATER
    "heal potion",   // POTION_HEAL
    "cure potion",   // POTION_CURE
    "poison potion", // POTION_POISON
    "fruit juice",   // POTION_JUICE
    "acid potion",   // POTION_ACID
    "speed potion",  // POTION_SPEED
};
static_assert(std::size(glb_potiondefs) == NUM_POTIONS, "one name per POTION_NAMES value");
