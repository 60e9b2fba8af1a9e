// Level-wide state beside the map.
#include "world/mapglobals.h"

// Holds the level-wide state; the plain arrays start zeroed because they have static storage.
std::atomic<int> glbDelusion{0};
std::atomic<int> glbWasDeluded{0};
std::atomic<bool> glbFinalPax{false};

bool glbRoomDiscovered[NUM_ROOMTYPES];
bool glbRoomLooted[NUM_ROOMTYPES];
int glbManaSpent[NUM_SPELLS];
bool glbQuestActive[3];
int glbMobsInFOV[NUM_MOBS];
