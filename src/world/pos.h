// POS: one square of a level (room, column, row) and the orientation of the viewer's frame there.
#pragma once

#include "core/buf.h"
#include "core/ptrlist.h"
#include "defs/glbdef.h"
#include "world/eventtype.h"
#include "world/mapflags.h"

#include <cstdint>

class MAP;
class ROOM;
class MOB;
class ITEM;
class SAVE_READER;
class SAVE_WRITER;

class POS
{
  public:
    POS() = default;
    POS(int roomId, MAP *map, int x, int y, int angle);

    int roomId() const { return myRoomId; }
    MAP *map() const { return myMap; }
    int x() const { return myX; }
    int y() const { return myY; }
    int angle() const { return myAngle; }

    // Same square: room, column and row; map and angle take no part.
    bool operator==(const POS &other) const;
    bool operator!=(const POS &other) const { return !(*this == other); }

    void setMap(MAP *map) { myMap = map; }
    void setAngle(int angle) { myAngle = angle & 3; }
    POS rotate(int n) const;

    // pos_save.cpp: the 16-byte record of the save file. A loaded position has no map yet.
    void save(SAVE_WRITER &out) const;
    static POS load(SAVE_READER &in);

    // Inline, as every step through the world turns its delta.
    void rotateToLocal(int &dx, int &dy) const;
    void rotateToWorld(int &dx, int &dy) const;

    POS delta(int dx, int dy) const;
    POS delta4Direction(int dir) const;

    TILE_NAMES tile() const;
    bool valid() const { return tile() != TILE_INVALID; }
    void setTile(TILE_NAMES tile) const;

    int flag() const;
    void setFlag(MAPFLAG_NAMES flag, bool on) const;

    int getDistance(int layer) const;
    void setDistance(int layer, int value) const;

    ROOM *room() const;
    ROOMTYPE_NAMES roomType() const;
    // Three bytes R, G, B; zeros for an invalid position.
    const uint8_t *color() const;

    MOB *mob() const;
    ITEM *item() const;
    void addMob(MOB *mob) const;
    void removeMob(MOB *mob) const;
    void addItem(ITEM *item) const;
    void removeItem(ITEM *item) const;

    int getAllMobs(PTRLIST<MOB *> &list) const;
    int allItems(PTRLIST<ITEM *> &list) const;
    int getAllRoomMobs(PTRLIST<MOB *> &list) const;
    int getAllConnectedRoomMobs(PTRLIST<MOB *> &list) const;

    void dirTo(const POS &target, int &dx, int &dy) const;
    int dist(const POS &other) const;

    void postEvent(EVENTTYPE_NAMES type, uint8_t symbol, ATTR_NAMES attr) const;

    // The first creature a missile flying in steps of (dx, dy) meets within range steps; the
    // steps it had left go to rangeLeft.
    MOB *traceBullet(int range, int dx, int dy, int *rangeLeft = nullptr) const;
    // Where such a flight ends: on the blocking square, or the one before it with stopBefore.
    POS traceBulletPos(int range, int dx, int dy, bool stopBefore, bool stopAtMob) const;
    // Shows the flight as a trail of screen events, never on the origin or where it stops.
    void displayBullet(int range, int dx, int dy, uint8_t symbol, ATTR_NAMES attr,
                       bool stopAtMob) const;
    // The burst of a missile over the (2 area - 1)-square block centred here, through portals:
    // a screen event on every square and the op on every creature (world/fireball.h).
    template <typename OP>
    void fireball(MOB *source, int area, uint8_t symbol, ATTR_NAMES attr, const OP &op) const;

    // Reports the tile, creature and items here, unless quiet.
    void describeSquare(bool quiet) const;
    // What describeSquare reports, as one text that is not reported.
    BUF squareDescription() const;
    // Walls in blank neighbours so the square can open; false next to or on a portal square.
    bool prepSquareForDestruction() const;
    bool digSquare() const;

  private:
    POS straightDelta(const ROOM &here, int dx, int dy) const;
    POS diagonalDelta(const ROOM &here, int dx, int dy) const;
    bool quickDiagonal(const ROOM &here, int sx, int sy, POS &taken) const;

    int32_t myRoomId = -1;
    MAP *myMap = nullptr;
    int32_t myX = 0;
    int32_t myY = 0;
    int32_t myAngle = 0;
};

inline POS::POS(int roomId, MAP *map, int x, int y, int angle)
    : myRoomId(roomId), myMap(map), myX(x), myY(y), myAngle(angle & 3)
{
}

inline void POS::rotateToLocal(int &dx, int &dy) const
{
    int x = dx, y = dy;
    switch (myAngle & 3) {
    case 1:
        dx = -y;
        dy = x;
        break;
    case 2:
        dx = -x;
        dy = -y;
        break;
    case 3:
        dx = y;
        dy = -x;
        break;
    default:
        break;
    }
}

inline void POS::rotateToWorld(int &dx, int &dy) const
{
    int x = dx, y = dy;
    switch (myAngle & 3) {
    case 1:
        dx = y;
        dy = -x;
        break;
    case 2:
        dx = -x;
        dy = -y;
        break;
    case 3:
        dx = -y;
        dy = x;
        break;
    default:
        break;
    }
}
