// Gossip topics: the text database key of each.
#pragma once

#include "defs/enums.h"

extern const char *const glb_gossipdefs[];
