// MOB: the decision of a computer-controlled creature each turn, by the AI kind of its kind.
#include "creatures/ai_support.h"
#include "items/item.h"

// Spends a creature's turn on the first attempt that succeeds, returning true when the turn is
// used. Before the AI kind matters, the creature fixes its home, reacts to a heard murder, may
// flee while its flee count lasts, and attacks if enraged. The kind then selects a chain of
// attempts joined by ||, so the order inside a chain is its order of preference. Many attempts
// share myTarget, the square where the avatar is believed to be.
bool MOB::aiDoAI()
{
    return aiDoAIType(getAI());
}

bool MOB::aiStrategy()
{
    return aiRandomWalk(false, false);
}

bool MOB::aiDoAIType(AI_NAMES kind)
{
    // Home is the first valid position seen here. It must be set before the kinds that measure
    // their distance from it run.
    if (!myHome.valid())
        myHome = myPos;
    reactToYells();
    if (myFleeCount > 0 && fleeWhileAfraid())
        return true;
    aiTrySpeaking();
    if (hasItem(ITEM_ENRAGED))
        return aiRangeAttack(nullptr) || aiCharge(ai_avatarOf(*this), AI_CHARGE, false) ||
               aiRandomWalk(false, false);
    return aiDoKind(kind);
}

// A murder heard anywhere in the connected rooms turns the hearer once. One already enraged
// is not told so again.
void MOB::reactToYells()
{
    if (!myHeardYell[YELL_MURDERER] || myAngeredByYell)
        return;
    myAngeredByYell = true;
    if (!hasItem(ITEM_ENRAGED))
        giftItem(ITEM_ENRAGED);
}

bool MOB::fleeWhileAfraid()
{
    // Counted down even when no flight follows, so a count of 3 covers three calls, not three
    // successful steps.
    myFleeCount--;
    if (isAvatar() || !ai_avatarAlive(*this))
        return false;
    return aiAcquireTarget(ai_avatarOf(*this)) && aiFleeFrom(myTarget, false);
}

bool MOB::aiDoKind(AI_NAMES kind)
{
    MOB *avatar = ai_avatarOf(*this);
    switch (kind) {
    case AI_NONE:
        return true;
    case AI_STAYHOME:
        // True without any action: the turn counts as used and the creature holds its post.
        if (myPos == myHome)
            return true;
        return aiHomebody();
    case AI_HOMEBODY:
        return aiHomebody();
    case AI_CHARGE:
        return aiRangeAttack(nullptr) || aiCharge(avatar, AI_CHARGE, false) ||
               aiRandomWalk(false, false);
    case AI_RAT:
        return aiDoRat();
    case AI_STRAIGHTLINE:
        return aiStraightLine();
    case AI_PATHTOAVATAR:
        return aiKillPathTo(avatar) || aiRandomWalk(false, false);
    case AI_ORTHOCHARGE:
        return aiRangeAttack(nullptr) || aiCharge(avatar, AI_CHARGE, true) ||
               aiRandomWalk(true, false);
    case AI_FLANK:
        return aiRangeAttack(nullptr) || aiCharge(avatar, AI_FLANK, false) ||
               aiRandomWalk(false, false);
    case AI_RANGECOWARD:
        return aiRangeCoward();
    case AI_COWARD:
        return aiRangeAttack(nullptr) || aiFleeFromAvatar() || aiCharge(avatar, AI_CHARGE, false) ||
               aiRandomWalk(false, false);
    case AI_MOUSE:
        return aiDoMouse();
    case AI_WANDER:
        return aiStrategy();
    default:
        return false;
    }
}

// Idles mostly; the farther from home, the likelier it heads back.
bool MOB::aiHomebody()
{
    int d = myPos.dist(myHome);
    if (!getDef().villager &&
        (aiRangeAttack(nullptr) || aiCharge(ai_avatarOf(*this), AI_CHARGE, false)))
        return true;
    if (rand_chance(70))
        return actionBump(0, 0);
    // The chance to head back is (d - 1) / d: none at distance 1, three in four at distance 4.
    if (rand_choice(d) != 0 && aiMoveTo(myHome, false))
        return true;
    return aiRandomWalk(false, false);
}

// Keeps its distance and shoots; strikes only when cornered.
bool MOB::aiRangeCoward()
{
    MOB *avatar = ai_avatarOf(*this);
    if (!ai_inView(myPos) || !aiAcquireAvatar())
        return aiCharge(avatar, AI_FLANK, false);
    int d = myPos.dist(myTarget);
    int dx, dy;
    myPos.dirTo(myTarget, dx, dy);
    // Melee is reached only when no heading away is open.
    if (d == 1)
        return aiFleeFrom(myTarget, false) || actionMelee(dx, dy);
    if (aiRangeAttack(nullptr))
        return true;
    // With a range of 5, a target 6 squares off is closed on; at 5 or nearer the creature only
    // shifts about at random.
    if (d > getRangedRange() && aiCharge(avatar, AI_FLANK, false))
        return true;
    return aiRandomWalk(false, false);
}
