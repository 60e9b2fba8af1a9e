// Creature tests: the small world of the message tests, and the delusion for one scope.
#pragma once

#include "items/item.h"
#include "ui/msg_recorder.h"
#include "world/mapglobals.h"

// Villagers look and are named as orcs while it lives.
struct DELUSION {
    DELUSION() { glbDelusion = 1; }
    ~DELUSION() { glbDelusion = 0; }
    DELUSION(const DELUSION &) = delete;
    DELUSION &operator=(const DELUSION &) = delete;
};

inline void kill(MOB *mob)
{
    mob->gainHP(-mob->getHP());
}
