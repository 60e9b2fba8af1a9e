// MAP: the queue of creature steps waiting to be resolved together, and the passes of a turn.
#include "world/map_moves.h"

#include "core/rand.h"
#include "creatures/mob.h"

namespace
{

// The order fixes the draws, so a seed replays the same turn.
void shuffleMoves(PTRLIST<MOBDELAY> &moves)
{
    for (int i = moves.entries() - 1; i >= 1; i--) {
        int j = rand_choice(i + 1);
        if (j != i) {
            MOBDELAY held = moves(i);
            moves.set(i, moves(j));
            moves.set(j, held);
        }
    }
}

void actAgain(MOB_TURN &turn, const PTRLIST<MOBDELAY> &moves)
{
    for (int i = 0; i < moves.entries(); i++)
        if (!moves(i).myMob->isDead())
            turn.act(moves(i).myMob);
}

class AI_TURN : public MOB_TURN
{
  public:
    bool forced(MOB *mob) override { return mob->aiForcedAction(); }
    void act(MOB *mob) override { mob->aiDoAI(); }
};

} // namespace

bool MAP::requestDelayedMove(MOB *mob, int dx, int dy)
{
    if (!myAllowDelay)
        return false;
    MOBDELAY delay;
    delay.myMob = mob;
    delay.myStepX = dx;
    delay.myStepY = dy;
    myDelayedMoves.append(delay);
    return true;
}

void MAP::doMoveNPC()
{
    AI_TURN ai;
    doMoveNPC(ai);
}

void MAP::doMoveNPC(MOB_TURN &turn)
{
    PTRLIST<MOB *> everyone, all;
    getAllMobs(everyone);
    for (int i = 0; i < everyone.entries(); i++)
        if (everyone(i) != myAvatar)
            all.append(everyone(i));

    myAllowDelay = true;
    myDelayedMoves.clear();
    for (int i = 0; i < all.entries(); i++) {
        MOB *mob = all(i);
        if (!mob->isDead() && !turn.forced(mob))
            turn.act(mob);
    }

    // Each pass must queue fewer moves than the one before, so this ends.
    int queued = myDelayedMoves.entries();
    int before = queued + 1;
    while (queued > 0 && queued < before) {
        PTRLIST<MOBDELAY> work = myDelayedMoves;
        shuffleMoves(work);
        myDelayedMoves.clear();
        mapReduceList(all, work);
        actAgain(turn, work);
        before = queued;
        queued = myDelayedMoves.entries();
    }

    myAllowDelay = false;
    if (myDelayedMoves.entries()) {
        PTRLIST<MOBDELAY> work = myDelayedMoves;
        myDelayedMoves.clear();
        actAgain(turn, work);
    }
    reapMobs();
}
