// Simultaneous moves: how queued creature steps are resolved together.
// map_moves.cpp: the queue and the passes of a turn; move_resolve.cpp: the contact graph, chains
// and rings; move_push.cpp: shoves next to the avatar.
#pragma once

#include "core/ptrlist.h"
#include "world/map.h"

class MOB;

// How one creature spends its part of a turn. The game's is the AI; tests script their own.
class MOB_TURN
{
  public:
    virtual ~MOB_TURN() = default;
    // True when the creature loses this turn (speed phases, a shove).
    virtual bool forced(MOB *mob) = 0;
    // The creature chooses and acts; a step into a held square may queue a delayed move.
    virtual void act(MOB *mob) = 0;
};

// Carries out every move of moves it can, as if at once; moves is left holding those that
// failed. all is every creature taking part: their links and pending marks are reset.
void mapReduceList(const PTRLIST<MOB *> &all, PTRLIST<MOBDELAY> &moves);
// Points each creature with a pending move at the creature on the square it wants.
void mapBuildContactGraph(const PTRLIST<MOBDELAY> &moves);
// Moves mob's pending move, and those of every creature queued behind it, into final.
void mapAddAllToFinal(MOB *mob, PTRLIST<MOBDELAY> &final, const PTRLIST<MOBDELAY> &moves);
// A creature on the ring that the collision targets starting at mob run into, or null.
MOB *mapFindCycle(MOB *mob);
// Every creature of the ring through start takes the next one's square at once.
void mapResolveCycle(MOB *start);
// Shoves the creatures in mob's way aside so it can take its step; only next to the avatar.
[[nodiscard]] bool mapPushMob(MOB *mob, int dx, int dy);
// One random shove chain; false when it found no room or looped.
[[nodiscard]] bool mapRandomPushMob(MOB *mob, int dx, int dy);
