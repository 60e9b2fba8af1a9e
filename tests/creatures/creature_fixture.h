// Creature tests: the small world of the message tests, the delusion for one scope, and spent
// mana cleared.
#pragma once

#include "items/item.h"
#include "ui/msg_recorder.h"
#include "world/game_state.h"

#include <algorithm>
#include <iterator>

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

// Spent mana and the world changes it started are level-wide marks.
inline void resetMana()
{
    std::fill(std::begin(glbManaSpent), std::end(glbManaSpent), 0);
    std::fill(std::begin(glbQuestActive), std::end(glbQuestActive), false);
}
