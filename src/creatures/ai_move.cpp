// MOB: the AI's steps: toward a goal, around its flanks, away from a threat, and at random.
#include "creatures/ai_support.h"
#include "creatures/msg.h"
#include "items/item.h"

namespace
{
bool holdsCorpse(const POS &p)
{
    if (!p.item())
        return false;
    PTRLIST<ITEM *> items;
    p.allItems(items);
    for (int i = 0; i < items.entries(); i++)
        if (items(i)->getDefinition() == ITEM_CORPSE)
            return true;
    return false;
}
} // namespace

bool MOB::aiAvoidDirection(int dx, int dy) const
{
    return holdsCorpse(myPos.delta(dx, dy));
}

bool MOB::canMoveAngle(int angle, bool checkMob) const
{
    int dx, dy;
    ai_angleStep(angle, dx, dy);
    return canMoveDir(dx, dy, checkMob);
}

bool MOB::walkAngle(int angle)
{
    int dx, dy;
    ai_angleStep(angle, dx, dy);
    return actionWalk(dx, dy);
}

bool MOB::aiMoveTo(const POS &goal, bool orthogonal)
{
    int dx, dy;
    myPos.dirTo(goal, dx, dy);
    if (orthogonal && dx && dy) {
        if (rand_choice(2))
            dx = 0;
        else
            dy = 0;
    }
    int d = myPos.dist(goal);
    if (d == 1)
        return canMoveDir(dx, dy, false) && actionBump(dx, dy);

    int f = rand_dirtoangle(dx, dy);
    auto free = [&](int angle) { return canMoveAngle(angle, true); };
    int angle = orthogonal ? ai_pickAngle({{f}, {f - 2, f + 2}}, free)
                           : ai_pickAngle({{f}, {f - 1, f + 1}, {f - 2, f + 2}}, free);
    if (angle < 0)
        return false;
    ai_angleStep(angle, dx, dy);
    if (getDef().leaper && d > 2 && canMoveDir(2 * dx, 2 * dy, true)) {
        formatAndReport("%S <leap>.");
        dx *= 2;
        dy *= 2;
    }
    return actionWalk(dx, dy);
}

// Comes at the goal from the side, out of the line of an armed threat.
bool MOB::aiFlankTo(const POS &goal)
{
    MOB *threat = goal.mob();
    bool armed = threat && threat->lookupWand();
    int dx, dy;
    myPos.dirTo(goal, dx, dy);
    if (myPos.dist(goal) == 1)
        return canMove(goal, false) && actionBump(dx, dy);

    int f = rand_dirtoangle(dx, dy);
    int angle = ai_pickAngle({{f - 1, f + 1}, {f}, {f - 2, f + 2}}, [&](int a) {
        if (!canMoveAngle(a, true))
            return false;
        int sx, sy;
        ai_angleStep(a, sx, sy);
        return !armed || !threat->canTargetAtRange(myPos.delta(sx, sy));
    });
    return angle >= 0 && walkAngle(angle);
}

bool MOB::aiFleeFrom(const POS &threat, bool sameRoom)
{
    int dx, dy;
    myPos.dirTo(threat, dx, dy);
    int f = rand_dirtoangle(-dx, -dy);
    int angle = ai_pickAngle({{f - 1, f, f + 1}, {f - 2, f + 2}}, [&](int a) {
        if (!canMoveAngle(a, true))
            return false;
        int sx, sy;
        ai_angleStep(a, sx, sy);
        return !sameRoom || myPos.delta(sx, sy).roomId() == myPos.roomId();
    });
    if (angle < 0)
        return false;
    ai_angleStep(angle, dx, dy);
    return actionBump(dx, dy);
}

// Monsters keep out of shallower rooms, so they stay out of the village and the meadows.
bool MOB::aiRandomWalk(bool orthogonal, bool stayInRoom)
{
    auto accept = [&](int angle) {
        int dx, dy;
        ai_angleStep(angle, dx, dy);
        POS n = myPos.delta(dx, dy);
        if (!canMove(n, true))
            return false;
        if (stayInRoom && (n.roomId() != myPos.roomId() || n.tile() == TILE_DOOR))
            return false;
        if (glb_roomtypedefs[n.roomType()].depth < getDef().level)
            return false;
        return !glb_tiledefs[n.tile()].avoided && !holdsCorpse(n);
    };
    int angle = orthogonal ? ai_pickAngle({{0, 2, 4, 6}}, accept)
                           : ai_pickAngle({{0, 1, 2, 3, 4, 5, 6, 7}}, accept);
    return angle >= 0 && walkAngle(angle);
}
