// The gossip keys, one per GOSSIP_NAMES value.
#include "defs/gossip.h"

#include <iterator>

constexpr const char *glb_gossipdefs[] = {
    "intro",    // GOSSIP_INTRO
    "meditate", // GOSSIP_MEDITATE
    "sickness", // GOSSIP_SICKNESS
    "impass",   // GOSSIP_IMPASS
    "cold",     // GOSSIP_COLD
    "orcs",     // GOSSIP_ORCS
};
static_assert(std::size(glb_gossipdefs) == NUM_GOSSIPS, "one key per GOSSIP_NAMES value");
