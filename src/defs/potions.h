// Potion classes: the true name of each.
#pragma once

#include "defs/enums.h"

extern const char *const glb_potiondefs[];
