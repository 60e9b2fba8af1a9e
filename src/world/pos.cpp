// POS: stepping through rooms and portals, and the queries of one square.
#include "world/pos.h"

#include "core/assert.h"
#include "core/rand.h"
#include "world/event.h"
#include "world/map.h"
#include "world/room.h"
#include "world/roomstep.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Moves a position square by square through rooms and portals and answers questions about the
// square it names. A position holds only a room number, so the room is looked up in the map for
// each query; without a room, getters give a neutral value and setters do nothing. Steps are given
// in the viewer's frame: delta() splits them into single straight steps, which are turned into the
// room's frame and pick up the turn of a portal on the way.
int sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

// A step off a room sets the room to -1 but keeps column and row, so two invalid positions can
// differ.
bool POS::operator==(const POS &other) const
{
    return myRoomId == other.myRoomId && myX == other.myX && myY == other.myY;
}

// setAngle() keeps the low two bits: angle 3 turned by 2 gives 5 & 3 = 1.
POS POS::rotate(int n) const
{
    POS result = *this;
    result.setAngle(myAngle + n);
    return result;
}

POS POS::delta(int dx, int dy) const
{
    if (dx == 0 && dy == 0)
        return *this;
    const ROOM *here = room();
    // A position with no room or on an invalid tile stays where it is, so a long step ends there
    // and its remainder is dropped.
    if (!here || here->getSeenTile(myX, myY) == TILE_INVALID)
        return *this;
    if (dx != 0 && dy != 0)
        return diagonalDelta(*here, dx, dy);
    return straightDelta(*here, dx, dy);
}

POS POS::diagonalDelta(const ROOM &here, int dx, int dy) const
{
    int sx = sign(dx), sy = sign(dy);
    POS taken;
    if (!quickDiagonal(here, sx, sy, taken)) {
        // A portal can make the two orders land on different squares. If the first leg ends on an
        // invalid square the second cannot leave it, so that order drops out.
        POS xFirst = delta(sx, 0).delta(0, sy);
        POS yFirst = delta(0, sy).delta(sx, 0);
        if (!xFirst.valid())
            taken = yFirst;
        else if (!yFirst.valid())
            taken = xFirst;
        else
            taken = glb_tiledefs[xFirst.tile()].walkable ? xFirst : yFirst;
    }
    if (dx == sx && dy == sy)
        return taken;
    // One diagonal is done; delta(3, 1) goes on with (2, 0).
    return taken.delta(dx - sx, dy - sy);
}

bool POS::quickDiagonal(const ROOM &here, int sx, int sy, POS &taken) const
{
    // Floods and screen maps take most of their diagonal steps inside one room, away from
    // portals; there both orders are read off three squares instead of four steps.
    return roomstep_quickDiagonal(here, *this, sx, sy, taken);
}

POS POS::straightDelta(const ROOM &here, int dx, int dy) const
{
    rotateToLocal(dx, dy);
    int stepX = sign(dx), stepY = sign(dy);
    int nx = myX + stepX, ny = myY + stepY;
    int restX = dx - stepX, restY = dy - stepY;
    // The rest goes back to the viewer's frame because the next square may have another angle.
    // With angle 1, (3, 0) is (0, 3) in the room; one step leaves (0, 2), which turns back to (2,
    // 0).
    rotateToWorld(restX, restY);

    // Looked up before the bounds are tested; the walker lands at the far end instead of on this
    // square.
    if (const PORTAL *portal = here.getPortal(nx, ny)) {
        POS dst = portal->myDst;
        ORC_ASSERT(dst.myMap == myMap);
        dst.setAngle(dst.myAngle + myAngle);
        return restX == 0 && restY == 0 ? dst : dst.delta(restX, restY);
    }
    POS next(myRoomId, myMap, nx, ny, myAngle);
    if (!here.inside(nx, ny)) {
        next.myRoomId = -1;
        return next;
    }
    return restX == 0 && restY == 0 ? next : next.delta(restX, restY);
}

POS POS::delta4Direction(int dir) const
{
    int dx, dy;
    rand_getdirection(dir, dx, dy);
    return delta(dx, dy);
}

ROOM *POS::room() const
{
    if (!myMap)
        return nullptr;
    return myMap->getRoom(myRoomId);
}

TILE_NAMES POS::tile() const
{
    ROOM *r = room();
    return r ? r->getSeenTile(myX, myY) : TILE_INVALID;
}

void POS::setTile(TILE_NAMES tile) const
{
    ROOM *r = room();
    if (!r)
        return;
    bool wasWalkable = glb_tiledefs[r->getTile(myX, myY)].walkable;
    r->setTile(myX, myY, tile);
    // Floods treat unwalkable squares as walls, so a change of walkability spoils them all.
    if (wasWalkable != glb_tiledefs[tile].walkable)
        myMap->forgetDistanceMaps();
}

int POS::flag() const
{
    ROOM *r = room();
    return r ? r->getFlag(myX, myY) : 0;
}

void POS::setFlag(MAPFLAG_NAMES flag, bool on) const
{
    if (ROOM *r = room())
        r->setFlag(myX, myY, flag, on);
}

// -1 is also what clearDistMap() fills in, so a position without a room reads like an unfilled
// square.
int POS::getDistance(int layer) const
{
    ROOM *r = room();
    return r ? r->getDistance(layer, myX, myY) : -1;
}

void POS::setDistance(int layer, int value) const
{
    if (ROOM *r = room())
        r->setDistance(layer, myX, myY, value);
}

ROOMTYPE_NAMES POS::roomType() const
{
    ROOM *r = room();
    return r ? r->getType() : ROOMTYPE_NONE;
}

const uint8_t *POS::color() const
{
    static const uint8_t none[3] = {0, 0, 0};
    ROOM *r = valid() ? room() : nullptr;
    return r ? r->getColour() : none;
}

MOB *POS::mob() const
{
    ROOM *r = room();
    return r ? r->getMob(myX, myY) : nullptr;
}

ITEM *POS::item() const
{
    ROOM *r = room();
    return r ? r->getItem(myX, myY) : nullptr;
}

void POS::addMob(MOB *mob) const
{
    if (ROOM *r = room())
        r->addMob(myX, myY, mob);
}

// Only the room is used: the creature is taken off its list whichever square this is.
void POS::removeMob(MOB *mob) const
{
    if (ROOM *r = room())
        r->removeMob(mob);
}

void POS::addItem(ITEM *item) const
{
    if (ROOM *r = room())
        r->addItem(myX, myY, item);
}

void POS::removeItem(ITEM *item) const
{
    if (ROOM *r = room())
        r->removeItem(item);
}

// Adds to what the list already holds and counts that too, unlike allItems(), which clears it
// first.
int POS::getAllMobs(PTRLIST<MOB *> &list) const
{
    if (ROOM *r = room())
        r->getAllMobs(myX, myY, list);
    return list.entries();
}

int POS::allItems(PTRLIST<ITEM *> &list) const
{
    list.clear();
    if (ROOM *r = room())
        r->getAllItems(myX, myY, list);
    return list.entries();
}

int POS::getAllRoomMobs(PTRLIST<MOB *> &list) const
{
    if (ROOM *r = room())
        for (int i = 0; i < r->mobs().entries(); i++)
            list.append(r->mobs()(i));
    return list.entries();
}

int POS::getAllConnectedRoomMobs(PTRLIST<MOB *> &list) const
{
    ROOM *r = room();
    if (!r)
        return list.entries();
    getAllRoomMobs(list);
    PTRLIST<ROOM *> rooms;
    r->getConnectedRooms(rooms);
    for (int i = 0; i < rooms.entries(); i++) {
        // A portal may lead back into its own room, whose creatures are already listed.
        if (rooms(i) == r)
            continue;
        for (int j = 0; j < rooms(i)->mobs().entries(); j++)
            list.append(rooms(i)->mobs()(j));
    }
    return list.entries();
}

void POS::dirTo(const POS &target, int &dx, int &dy) const
{
    if (myRoomId == target.myRoomId) {
        dx = sign(target.myX - myX);
        dy = sign(target.myY - myY);
        // The difference is in the room's frame; once turned, it can go straight to delta().
        rotateToWorld(dx, dy);
        return;
    }
    if (myMap && myMap->computeDelta(*this, target, dx, dy)) {
        dx = sign(dx);
        dy = sign(dy);
        return;
    }
    rand_direction(dx, dy);
}

// Counts a diagonal as one step, so 3 columns and 5 rows make 5. Within one room, a shorter way
// through portals is not considered. When no delta is found, the room's width plus height stands
// in, more than any distance inside it.
int POS::dist(const POS &other) const
{
    bool bothValid = valid() && other.valid();
    if (bothValid && myRoomId == other.myRoomId)
        return std::max(std::abs(other.myX - myX), std::abs(other.myY - myY));
    int dx, dy;
    if (bothValid && myMap->computeDelta(*this, other, dx, dy))
        return std::max(std::abs(dx), std::abs(dy));
    ROOM *r = room();
    // An invalid position has no room to measure; any large value serves.
    return r ? r->getWidth() + r->getHeight() : 1 << 20;
}

void POS::postEvent(EVENTTYPE_NAMES type, uint8_t symbol, ATTR_NAMES attr) const
{
    if (!myMap)
        return;
    EVENT event;
    event.pos = *this;
    event.symbol = symbol;
    event.attr = attr;
    event.type = type;
    event_post(myMap->getDisplay(), event);
}
