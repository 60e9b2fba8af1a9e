// Every enumeration and constant definition table of the game.
#pragma once

#include "defs/attrs.h"
#include "defs/elements.h"
#include "defs/enums.h"
#include "defs/gossip.h"
#include "defs/items.h"
#include "defs/mobs.h"
#include "defs/options.h"
#include "defs/potions.h"
#include "defs/rings.h"
#include "defs/roomtypes.h"
#include "defs/spells.h"
#include "defs/tiles.h"
#include "defs/traps.h"
