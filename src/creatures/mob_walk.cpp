// MOB: bumping, walking and where a creature may stand; turning; the meditating viewpoint.
#include "creatures/mob.h"

#include "core/rand.h"
#include "creatures/msg.h"
#include "items/item.h"
#include "world/map.h"

#include <utility>

namespace
{

// The two steps beside (dx, dy), in random order: a diagonal's two components, or the two
// diagonals beside a straight step.
void sideSteps(int dx, int dy, int steps[2][2])
{
    // For (1, 1) the steps are (1, 0) and (0, 1).
    if (dx && dy) {
        steps[0][0] = dx, steps[0][1] = 0;
        steps[1][0] = 0, steps[1][1] = dy;
    } else {
        // (px, py) is perpendicular to the step: (1, 0) gives px 0 and py 1, hence the steps (1,
        // 1) and (1, -1).
        int px = dy ? 1 : 0, py = dx ? 1 : 0;
        steps[0][0] = dx + px, steps[0][1] = dy + py;
        steps[1][0] = dx - px, steps[1][1] = dy - py;
    }
    if (rand_choice(2)) {
        std::swap(steps[0][0], steps[1][0]);
        std::swap(steps[0][1], steps[1][1]);
    }
}

bool walkable(const POS &p)
{
    return glb_tiledefs[p.tile()].walkable;
}

} // namespace

// The order of the tests decides. A valid viewpoint takes the step in place of the body, a
// swallowed creature can only strike, an unfriendly occupant is fought, and a friendly one is
// talked to if the avatar is bumping. What is left, including a monster bumping into a friend,
// goes to actionWalk.
bool MOB::actionBump(int dx, int dy)
{
    if (!dx && !dy)
        return true;
    if (myMeditatePos.valid())
        return meditateStep(dx, dy);
    if (myIsSwallowed)
        return actionMelee(dx, dy);
    MOB *other = myPos.delta(dx, dy).mob();
    if (other && !other->isFriends(this))
        return actionMelee(dx, dy);
    if (other && isAvatar())
        return actionChat(dx, dy);
    return actionWalk(dx, dy);
}

// Creatures are no obstacle to the viewpoint, only the tiles.
bool MOB::meditateStep(int dx, int dy)
{
    POS dest = myMeditatePos.delta(dx, dy);
    if (!walkable(dest)) {
        if (!isAvatar())
            return false;
        int steps[2][2];
        sideSteps(dx, dy, steps);
        POS first = myMeditatePos.delta(steps[0][0], steps[0][1]);
        POS second = myMeditatePos.delta(steps[1][0], steps[1][1]);
        if (walkable(first))
            dest = first;
        else if (walkable(second))
            dest = second;
        else
            return false;
    }
    meditateMove(dest);
    return true;
}

bool MOB::actionWalk(int dx, int dy)
{
    if (myIsSwallowed)
        return false;
    POS dest = myPos.delta(dx, dy);
    // An occupied square leads to a blow only if one of the two is the avatar and they are not
    // friends; otherwise the map is asked for a delayed move.
    if (MOB *other = dest.mob()) {
        if ((isAvatar() || other->isAvatar()) && !isFriends(other))
            return actionMelee(dx, dy);
        return getMap()->requestDelayedMove(this, dx, dy);
    }
    if (!canMove(dest, true)) {
        if (isAvatar() && walkAround(dx, dy))
            return true;
        formatAndReport("%S <be> blocked by %O.", glb_tiledefs[dest.tile()].name);
        if (isAvatar())
            msg_newturn();
        return false;
    }
    // Digging uses up the step: the creature stays where it is and can enter the square only with
    // a later one.
    const TILE_DEF &tile = glb_tiledefs[dest.tile()];
    if (tile.diggable && !tile.walkable && getDef().digger)
        return dest.digSquare();

    // Kept before move changes myPos, because tryBreeding is given the square just left.
    POS left = myPos;
    move(dest, false);
    tryBreeding(left);
    // What is picked up and searched for on arrival is part of the step's turn.
    if (isAvatar() && myPos.item())
        (void)actionPickup();
    if (isAvatar() && (myPos.flag() & MAPFLAG_TRAP)) {
        // Returns right after the trap, so the ring's search and the room discovery are skipped
        // for this step.
        springTrap();
        return true;
    }
    if (!isDead() && isAvatar()) {
        if (lookupRingName() == RING_SEARCHING) {
            (void)actionSearch(true);
            if (isDead())
                return true;
        }
        discoverRoom();
    }
    return true;
}

// Only the avatar slides along what blocks it.
bool MOB::walkAround(int dx, int dy)
{
    int steps[2][2];
    sideSteps(dx, dy, steps);
    // Occupants are not checked here, since actionWalk deals with them itself. The tile has
    // already passed canMove, so the inner actionWalk cannot come back to walkAround, and the
    // recursion stops after one level.
    for (auto &step : steps)
        if (canMoveDir(step[0], step[1], false) && actionWalk(step[0], step[1]))
            return true;
    return false;
}

bool MOB::canMove(const POS &dest, bool checkMob) const
{
    if (!dest.valid() || !canEnter(dest.tile(), dest.roomType()))
        return false;
    return !checkMob || !dest.mob();
}

bool MOB::canEnter(TILE_NAMES tileName, ROOMTYPE_NAMES roomType) const
{
    const MOB_DEF &def = getDef();
    if (roomType == ROOMTYPE_VILLAGE && !def.villager)
        return false;
    const TILE_DEF &tile = glb_tiledefs[tileName];
    // A digger is let into diggable tiles, so canMove can be true for a tile nobody can walk on;
    // actionWalk then digs it instead of moving.
    return tile.walkable || (tile.phaseable && def.passwall) || (tile.diggable && def.digger);
}

bool MOB::canMoveDir(int dx, int dy, bool checkMob) const
{
    return canMove(myPos.delta(dx, dy), checkMob);
}

void MOB::meditateMove(POS dest)
{
    myMeditatePos = dest;
    reportSquare(dest);
}

bool MOB::actionRotate(int n)
{
    // Both positions turn by the same n, so that steps of the viewpoint stay aligned with those of
    // the body.
    myPos = myPos.rotate(n);
    if (myMeditatePos.valid())
        myMeditatePos = myMeditatePos.rotate(n);
    return false;
}
