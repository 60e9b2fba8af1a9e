// MOB: the AI's steps: toward a goal, around its flanks, away from a threat, and at random.
#include "creatures/ai_support.h"
#include "creatures/msg.h"
#include "items/item.h"
#include "world/room.h"
#include "world/roomstep.h"

namespace
{
// Chooses a single step for a creature and takes it. The moves toward, around and away from a
// square turn its direction into an angle, hand ai_pickAngle groups of angles in order of
// preference with a test for each, and act on the angle that comes back; with no acceptable angle
// they return false and the creature stays put. The random walk has no preferred direction and
// tests up to eight squares, so it first gathers its surroundings in NEIGHBOURS.
bool holdsCorpse(const POS &p)
{
    const ROOM *room = p.room();
    if (!room)
        return false;
    const PTRLIST<ITEM *> &items = room->items();
    for (int i = 0; i < items.entries(); i++) {
        const POS &at = items(i)->getPos();
        if (at.x() == p.x() && at.y() == p.y() && items(i)->getDefinition() == ITEM_CORPSE)
            return true;
    }
    return false;
}

// Who stands and what corpse lies on the squares of a room around one square, found in one
// pass over the room's creatures and items rather than one a neighbour asked about. A square
// outside them (beyond a portal) is looked up on its own.
class NEIGHBOURS
{
  public:
    // The flags describe the moment of construction, so an instance must not be kept across a move
    // of a creature or item. Swallowed creatures do not count as standing on a square.
    explicit NEIGHBOURS(const POS &centre) : myCentre(centre)
    {
        const ROOM *room = centre.room();
        if (!room)
            return;
        const PTRLIST<MOB *> &mobs = room->mobs();
        for (int i = 0; i < mobs.entries(); i++)
            if (!mobs(i)->isSwallowed())
                mark(myMob, mobs(i)->getPos());
        const PTRLIST<ITEM *> &items = room->items();
        for (int i = 0; i < items.entries(); i++)
            if (items(i)->getDefinition() == ITEM_CORPSE)
                mark(myCorpse, items(i)->getPos());
    }

    bool holdsMob(const POS &p) const
    {
        int i = slot(p);
        return i >= 0 ? myMob[i] : p.mob() != nullptr;
    }
    bool holdsCorpse(const POS &p) const
    {
        int i = slot(p);
        // The leading :: selects the free function; without it this member would call itself
        // without end.
        return i >= 0 ? myCorpse[i] : ::holdsCorpse(p);
    }

  private:
    // Its place among the nine squares, or -1.
    int slot(const POS &p) const
    {
        if (p.roomId() != myCentre.roomId() || p.map() != myCentre.map())
            return -1;
        // Adding 1 shifts offsets of -1 to 1 into 0 to 2. The neighbour at (-1, 0) becomes dx 0
        // and dy 1, slot 3; the centre is slot 4.
        int dx = p.x() - myCentre.x() + 1, dy = p.y() - myCentre.y() + 1;
        if (dx < 0 || dx > 2 || dy < 0 || dy > 2)
            return -1;
        return dx + 3 * dy;
    }
    void mark(bool *flags, const POS &at)
    {
        int i = slot(at);
        if (i >= 0)
            flags[i] = true;
    }

    const POS myCentre;
    bool myMob[9] = {};
    bool myCorpse[9] = {};
};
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
    // Next to the goal its occupant must not block the step, because the bump is what attacks it.
    if (d == 1)
        return canMoveDir(dx, dy, false) && actionBump(dx, dy);

    int f = rand_dirtoangle(dx, dy);
    auto free = [&](int angle) { return canMoveAngle(angle, true); };
    // Straight ahead comes first, then ever wider detours: with f = 0 the groups are 0, then 7 or
    // 1, then 6 or 2. The orthogonal walk leaves out the middle group, which would be diagonal.
    int angle = orthogonal ? ai_pickAngle({{f}, {f - 2, f + 2}}, free)
                           : ai_pickAngle({{f}, {f - 1, f + 1}, {f - 2, f + 2}}, free);
    if (angle < 0)
        return false;
    ai_angleStep(angle, dx, dy);
    // The square leapt over has already passed the test in free, so only the landing square is
    // checked here.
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
    // Slanting approaches come before the direct one: with f = 2, angles 1 and 3, then 2, then 0
    // and 4. Squares that an armed threat could shoot at are refused, even if that leaves no step
    // at all.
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
    // The three angles leading away are equally good and sideways is the fallback. Nothing closer
    // to the threat is offered, so a cornered creature gets false and its caller can try something
    // else.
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
    const NEIGHBOURS near(myPos);
    const ROOM *here = myPos.room();
    auto accept = [&](int angle) {
        int dx, dy;
        ai_angleStep(angle, dx, dy);
        POS n = here ? roomstep_step(*here, myPos, dx, dy) : myPos.delta(dx, dy);
        const bool sameRoom = n.roomId() == myPos.roomId() && n.map() == myPos.map();
        const ROOM *room = sameRoom ? here : n.room();
        const TILE_NAMES tile = room ? room->getSeenTile(n.x(), n.y()) : TILE_INVALID;
        // A null room also yields TILE_INVALID, so this return has to come before room is used
        // below.
        if (tile == TILE_INVALID)
            return false;
        const ROOMTYPE_NAMES type = room->getType();
        if (!canEnter(tile, type) || near.holdsMob(n))
            return false;
        if (stayInRoom && (n.roomId() != myPos.roomId() || tile == TILE_DOOR))
            return false;
        // A creature of level 5 refuses a room of depth 4 and accepts one of depth 5.
        if (glb_roomtypedefs[type].depth < getDef().level)
            return false;
        return !glb_tiledefs[tile].avoided && !near.holdsCorpse(n);
    };
    int angle = orthogonal ? ai_pickAngle({{0, 2, 4, 6}}, accept)
                           : ai_pickAngle({{0, 1, 2, 3, 4, 5, 6, 7}}, accept);
    return angle >= 0 && walkAngle(angle);
}
