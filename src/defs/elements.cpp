// The element names, one per ELEMENT_NAMES value.
#include "defs/elements.h"

#include <iterator>

constexpr const char *glb_elementdefs[] = {
    "none", "physical", "poison", "fire", "cold", "acid", "light",
};
static_assert(std::size(glb_elementdefs) == NUM_ELEMENTS, "one name per ELEMENT_NAMES value");
