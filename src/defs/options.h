// Title menu entries: the label of each, in menu order.
#pragma once

#include "defs/enums.h"

extern const char *const glb_optiondefs[];
