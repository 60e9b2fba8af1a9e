// MOB: where the AI believes the avatar to be, closing on it, and shooting at it.
#include "creatures/ai_support.h"

bool MOB::aiAcquireTarget(MOB *target)
{
    if (target && target->isSwallowed()) {
        myTarget = POS();
        return false;
    }
    if (target && ai_inView(target->getPos()) && ai_inView(myPos)) {
        if (myPos.dist(target->getPos()) <= getDef().sightrange)
            myTarget = target->getPos();
        return myTarget.valid();
    }
    // Out of sight the memory fades: at once on reaching the square, else now and then.
    if (myPos == myTarget)
        myTarget = POS();
    if (rand_choice(10) == 0)
        myTarget = POS();
    return myTarget.valid();
}

bool MOB::aiAcquireAvatar()
{
    MOB *avatar = ai_avatarOf(*this);
    if (avatar && avatar->isDead())
        return false;
    return aiAcquireTarget(avatar);
}

bool MOB::aiFleeFromAvatar()
{
    return aiAcquireAvatar() && aiFleeFrom(myTarget, false);
}

// Heads for where it last saw the target, not where the target is.
bool MOB::aiCharge(MOB *target, AI_NAMES style, bool orthogonal)
{
    if (!aiAcquireTarget(target))
        return false;
    if (style == AI_FLANK)
        return aiFlankTo(myTarget);
    return aiMoveTo(myTarget, orthogonal);
}

bool MOB::aiRangeAttack(MOB *target)
{
    if (!getDef().hasranged && !lookupWand())
        return false;
    if (!target)
        target = ai_avatarOf(*this);
    if (!target || target->isDead())
        return false;
    if (myPos.dist(target->getPos()) <= 1)
        return false;
    int dx, dy;
    myPos.dirTo(target->getPos(), dx, dy);
    if (myPos.traceBullet(getRangedRange(), dx, dy) != target)
        return false;
    return actionFire(dx, dy);
}

bool MOB::canTargetAtRange(const POS &p) const
{
    if (myPos.dist(p) <= 1)
        return false;
    int dx, dy;
    myPos.dirTo(p, dx, dy);
    POS step = myPos;
    for (int i = 0; i < getRangedRange(); i++) {
        step = step.delta(dx, dy);
        if (step == p)
            return true;
        if (step.mob() || !glb_tiledefs[step.tile()].walkable)
            return false;
    }
    return false;
}
