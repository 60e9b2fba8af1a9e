// MOB: following the distance maps to a goal.
#include "creatures/ai_support.h"

// Walks a creature along a distance map built for the goal square, one step a call. The search
// runs twice: first with occupied squares closed, then with them allowed if that gave no step.
bool MOB::aiKillPathTo(MOB *target)
{
    if (!target)
        return false;
    myTarget = target->getPos();
    return aiPathFindTo(myTarget);
}

bool MOB::aiPathFindTo(const POS &goal)
{
    return aiPathFindTo(goal, true) || aiPathFindTo(goal, false);
}

// Never a step away from the goal; sideways at equal distance is allowed.
bool MOB::aiPathFindTo(const POS &goal, bool avoidMobs)
{
    if (myPos == goal)
        return false;
    int layer = goal.valid() ? getMap()->buildDistMap(goal) : -1;
    AI_CHOICE choice;
    // Starting from the creature's own distance rules out retreat: at 5, a neighbour at 6 is
    // ignored, and one at 4 discards any 5 already offered.
    int best = layer < 0 ? -1 : myPos.getDistance(layer);
    for (int angle = 0; layer >= 0 && angle < 8; angle++) {
        int dx, dy;
        ai_angleStep(angle, dx, dy);
        POS n = myPos.delta(dx, dy);
        int d = n.getDistance(layer);
        // A negative distance must be skipped, or it would beat every real one.
        if ((avoidMobs && n.mob()) || aiAvoidDirection(dx, dy) || d < 0)
            continue;
        if (d < best) {
            best = d;
            choice = AI_CHOICE();
        }
        if (d == best)
            choice.offer(angle);
    }
    if (choice.count)
        return walkAngle(choice.angle);
    if (isAvatar())
        formatAndReport("%S cannot find a path there.");
    return false;
}
