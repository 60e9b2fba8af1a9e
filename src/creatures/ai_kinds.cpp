// MOB: the ways of single kinds: rats in packs, creatures that keep a heading, wall followers.
#include "creatures/ai_support.h"

namespace
{
const unsigned HEADING_BITS = 7;
} // namespace

// A lone rat runs; rats that see each other attack together.
bool MOB::aiDoRat()
{
    if (aiRangeAttack(nullptr))
        return true;
    MOB *avatar = ai_avatarOf(*this);
    bool alone = ai_inView(myPos) && glbMobsInFOV[myDefinition] <= 1 && ai_avatarAlive(*this);
    if (alone && aiAcquireTarget(avatar) && aiFleeFrom(myTarget, false))
        return true;
    // A cornered rat turns on its hunter like the pack does.
    if (aiAcquireTarget(avatar) && aiMoveTo(myTarget, false))
        return true;
    return aiRandomWalk(false, false);
}

// A hostile creature ahead is struck; a heading that is blocked turns at random.
bool MOB::aiStraightLine()
{
    int h = int(myAIState & HEADING_BITS);
    int dx, dy;
    ai_angleStep(h, dx, dy);
    POS ahead = myPos.delta(dx, dy);
    if (ahead.mob() && !isFriends(ahead.mob()))
        return actionBump(dx, dy);
    if (!canMove(ahead, true))
        h = (h + 1 + rand_choice(7)) % 8;
    myAIState = unsigned(h);
    ai_angleStep(h, dx, dy);
    ahead = myPos.delta(dx, dy);
    if (ahead.mob() && !isFriends(ahead.mob()))
        return actionBump(dx, dy);
    if (!canMove(ahead, true))
        return false;
    return actionBump(dx, dy);
}

// Keeps a wall on one side, turning toward it whenever it opens.
bool MOB::aiDoMouse()
{
    int h = int(myAIState & HEADING_BITS);
    if (!canMoveAngle(h + 2, true))
        h = (h + 1) & 7;
    int heading = h, tried = h;
    for (int i = 0; i < 8; i++) {
        tried = (h - i) & 7;
        if (canMoveAngle(tried, true)) {
            heading = tried;
            break;
        }
    }
    myAIState = (myAIState & ~HEADING_BITS) | unsigned(heading);
    int dx, dy;
    ai_angleStep(tried, dx, dy);
    return actionBump(dx, dy);
}
