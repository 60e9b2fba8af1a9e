// RUN: explore, travel and rest, commands the engine carries out a turn at a time.
#pragma once

#include "defs/glbdef.h"
#include "world/pos.h"

#include <cstdint>
#include <vector>

class MAP;
class MOB;

enum RUN_KIND { RUN_NONE, RUN_EXPLORE, RUN_TRAVEL, RUN_VILLAGE, RUN_REST };

// What the avatar was and saw before a turn of a run, against which the turn is judged.
struct RUN_WATCH {
    int hp = 0;
    bool poisoned = false;
    std::vector<ITEM_NAMES> conditions;
    uint64_t notable = 0;
    int keepersBeside = 0;
    // The uids of the creatures no friends of the avatar seen in this run.
    std::vector<int> hostiles;
};

struct RUN {
    RUN_KIND kind = RUN_NONE;
    POS goal;
    int turns = 0;
    // Where the avatar stood after the last turn, and the turns in a row it stood there.
    POS lastPos;
    int stuck = 0;
    RUN_WATCH watch;
};

// The answer of one step towards a goal.
// RUN_WAITED: a friend stood in the way, and the turn passes for it to move.
enum RUN_STEP { RUN_STEPPED, RUN_WAITED, RUN_ARRIVED, RUN_BLOCKED, RUN_NO_WAY };

// engine_run.cpp, free of the engine so that tests and drivers can ask them of any level.
// The uids of the creatures in the avatar's sight that it does not count friends.
std::vector<int> run_hostilesInView(const MAP &map, const MOB &avatar);
// The nearest square reachable from the avatar never in its sight; invalid when none is left.
POS run_nearestUnseen(MAP &map, const MOB &avatar);
// The nearest square of the village reachable from the avatar; invalid when none.
POS run_nearestVillageSquare(MAP &map, const MOB &avatar);
RUN_WATCH run_watch(const MOB &avatar);
// Why the turn just ended, judged against the watch kept before it, stops a run; null when
// it may go on.
const char *run_stopReason(const MAP &map, const MOB &avatar, const RUN_WATCH &before);
// One step of the avatar down the distance map towards goal, onto a free square only.
RUN_STEP run_stepToward(MAP &map, MOB &avatar, const POS &goal);
