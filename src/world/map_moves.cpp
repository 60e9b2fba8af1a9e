// MAP: the queue of creature steps waiting to be resolved together.
#include "world/map.h"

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
