// Simultaneous moves: a creature next to the avatar shoves the line of creatures in its way.
#include "world/map_moves.h"

#include "core/rand.h"
#include "creatures/mob.h"

namespace
{

const int PUSH_ATTEMPTS = 10;

bool besideAvatar(const MOB *mob)
{
    const MOB *avatar = mob->getMap() ? mob->getMap()->getAvatar() : nullptr;
    if (!avatar)
        return false;
    for (int angle = 0; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        if (mob->getPos().delta(dx, dy) == avatar->getPos())
            return true;
    }
    return false;
}

// The step itself, then the two beside it: a diagonal's components, or the diagonals around a
// straight step.
void pushSteps(int dx, int dy, int steps[3][2])
{
    steps[0][0] = dx, steps[0][1] = dy;
    if (dx && dy) {
        steps[1][0] = dx, steps[1][1] = 0;
        steps[2][0] = 0, steps[2][1] = dy;
    } else {
        steps[1][0] = dx - !dx, steps[1][1] = dy - !dy;
        steps[2][0] = dx + !dx, steps[2][1] = dy + !dy;
    }
}

// One of the squares beyond cur where mob may go, each equally likely; invalid for none.
POS chooseShove(const MOB *mob, const POS &cur, const int steps[3][2], bool emptyOnly)
{
    POS choice;
    int valid = 0;
    for (int i = 0; i < 3; i++) {
        POS next = cur.delta(steps[i][0], steps[i][1]);
        if (mob->canMove(next, emptyOnly) && rand_choice(++valid) == 0)
            choice = next;
    }
    return choice;
}

bool inChain(const PTRLIST<POS> &chain, const POS &p)
{
    for (int i = 0; i < chain.entries(); i++)
        if (chain(i) == p)
            return true;
    return false;
}

// Everyone on the chain moves one link on, the last into the empty square.
void shiftChain(const PTRLIST<POS> &chain, POS target)
{
    for (int i = chain.entries() - 1; i >= 0; i--) {
        if (MOB *mob = chain(i).mob()) {
            mob->setPos(target);
            if (mob->hasDelayedMove())
                mob->clearDelayedMove();
            else
                mob->setSkipNextTurn(true);
        }
        target = chain(i);
    }
}

} // namespace

bool mapPushMob(MOB *mob, int dx, int dy)
{
    if (!dx && !dy)
        return false;
    if (!besideAvatar(mob))
        return false;
    // The shove puts it on its square without the walking rules, so it must be one it may take.
    if (!mob->canMove(mob->getPos().delta(dx, dy), false))
        return false;
    for (int i = 0; i < PUSH_ATTEMPTS; i++)
        if (mapRandomPushMob(mob, dx, dy))
            return true;
    return false;
}

bool mapRandomPushMob(MOB *mob, int dx, int dy)
{
    int steps[3][2];
    pushSteps(dx, dy, steps);
    PTRLIST<POS> chain;
    chain.append(mob->getPos());
    POS cur = mob->getPos().delta(dx, dy);
    for (;;) {
        MOB *other = cur.mob();
        if (!other) {
            shiftChain(chain, cur);
            return true;
        }
        // The avatar is never shoved: it would skip its own walking rules and lose a turn.
        if (inChain(chain, cur) || other->isAvatar())
            return false;
        chain.append(cur);
        POS next = chooseShove(other, cur, steps, true);
        if (!next.valid())
            next = chooseShove(other, cur, steps, false);
        if (!next.valid())
            return false;
        cur = next;
    }
}
