// MOB: what happens to a creature at the start of every move, and the speed phases.
#include "creatures/mob.h"

#include "core/rand.h"
#include "creatures/msg.h"
#include "world/game_state.h"

#include <algorithm>

namespace
{

// Settles at the start of a move whether a creature may still act. aiForcedAction updates the
// counters, applies the bodily effects in phases 0 and 2 only, and then lets the speed phase or a
// pending lost turn consume the move; a death from the effects consumes it as well.
const int MAX_BOREDOM = 1000;

// Timers, regeneration, digestion and poison; true when they killed the creature.
bool sufferMoveEffects(MOB &mob)
{
    mob.runItemTimers();
    if (mob.getDef().regenerates)
        mob.gainHP(1);
    if (mob.isSwallowed()) {
        msg_format("%S <be> digested!", &mob);
        if (mob.applyDamage(nullptr, rand_range(1, 4), ELEMENT_ACID, ATTACKSTYLE_INTERNAL))
            return true;
    }
    if (mob.hasItem(ITEM_POISON) && rand_chance(50)) {
        mob.formatAndReport("%S <be> poisoned!");
        if (mob.applyDamage(nullptr, 1, ELEMENT_POISON, ATTACKSTYLE_INTERNAL))
            return true;
    }
    return false;
}

// An ordinary creature acts in phases 0 and 2, a fast one also in 1, and a hasted one also in 3.
// Slowness takes away phase 2.
bool losesPhase(const MOB &mob, int phase)
{
    switch (phase) {
    case 1:
        return !mob.getDef().fast;
    case 2:
        return mob.getDef().slow || mob.hasItem(ITEM_SLOW);
    case 3:
        return !mob.hasItem(ITEM_HASTED);
    default:
        return false;
    }
}

} // namespace

bool MOB::aiForcedAction()
{
    if (isDead())
        return false;
    mySpareCountdown = std::max(mySpareCountdown - 1, 0);
    myBoredom = std::min(myBoredom + 1, MAX_BOREDOM);
    int phase = spd_getphase();
    if ((phase == 0 || phase == 2) && sufferMoveEffects(*this))
        return true;
    // Meditation is tested before the speed phases, so a meditating creature loses no phase and a
    // pending lost turn stays pending.
    if (myMeditatePos.valid())
        return false;
    if (losesPhase(*this, phase))
        return true;
    if (mySkipNextTurn) {
        mySkipNextTurn = false;
        return true;
    }
    return false;
}
