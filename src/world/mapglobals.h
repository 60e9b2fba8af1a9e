// Level-wide state beside the map: delusion, final outcome, discovery marks and mana tallies.
#pragma once

#include "defs/glbdef.h"

#include <atomic>

// Written by the engine thread; the interface reads the first three without a lock.
extern std::atomic<int> glbDelusion;
extern std::atomic<int> glbWasDeluded;
extern std::atomic<bool> glbFinalPax;

extern bool glbRoomDiscovered[NUM_ROOMTYPES];
extern bool glbRoomLooted[NUM_ROOMTYPES];
extern int glbManaSpent[NUM_SPELLS];
extern bool glbQuestActive[3];
// Not saved: rebuilt with the field of view.
extern int glbMobsInFOV[NUM_MOBS];
