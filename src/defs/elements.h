// Damage elements: the name of each.
#pragma once

#include "defs/enums.h"

extern const char *const glb_elementdefs[];
