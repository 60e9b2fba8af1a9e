// MOB: the links between creatures waiting to move into each other's squares.
#include "creatures/mob.h"

#include "core/assert.h"

void MOB::setCollisionTarget(MOB *target)
{
    if (target == myCollisionTarget)
        return;
    // Forgetting a target leaves its source list alone; the move resolution clears those lists.
    if (!target) {
        myCollisionTarget = nullptr;
        return;
    }
    ORC_ASSERT(!target || !myCollisionTarget);
    myCollisionTarget = target;
    target->myCollisionSources.append(this);
}

void MOB::clearCollision()
{
    myCollisionSources.clear();
    myCollisionTarget = nullptr;
}
