// SCRPOS: building the screen map by walking outward from the viewer, and searching it.
#include "world/scrpos.h"

#include "world/room.h"
#include "world/roomstep.h"

#include <algorithm>

namespace
{
int sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

SCRPOS::SCRPOS(const POS &centre, int halfWidth, int halfHeight, WALK walk)
    : myMap(centre.map()), myHalfWidth(std::max(halfWidth, 0)),
      myHalfHeight(std::max(halfHeight, 0))
{
    size_t cells = size_t(2 * myHalfWidth + 1) * size_t(2 * myHalfHeight + 1);
    myCells.reset(new CELL[cells]);
    myRooms.reset(new ROOM *[cells]);
    myTiles.reset(new uint8_t[cells]);
    set(index(0, 0), centre, centre.room());
    if (walk == WALK::FAST)
        walkFast();
    else
        walkPlain();
}

void SCRPOS::set(int i, const POS &p, ROOM *room)
{
    myCells[i] = CELL{p.roomId(), p.x(), p.y(), p.angle()};
    myRooms[i] = room;
    myTiles[i] = uint8_t(room ? room->getTile(p.x(), p.y()) : TILE_INVALID);
}

// The same cells as walkPlain, row by row, since every cell's inner neighbour lies one row
// nearer the centre row (the centre row's on the same row, one column in): cell (x, y) is a step
// (sign(x), sign(y)) from cell (x - sign(x), y - sign(y)). Each step is taken over the room of
// the square it starts from, whose pointer travels along.
void SCRPOS::walkFast()
{
    auto step = [this](int to, int from, int dx, int dy) {
        ROOM *room = myRooms[from];
        // A step from a blank square, or from none, stays there. The cell is copied as it lies,
        // for a position built aside and copied whole waits for its parts to be stored.
        if (myTiles[from] == TILE_INVALID) {
            myCells[to] = myCells[from];
            myRooms[to] = room;
            myTiles[to] = TILE_INVALID;
            return;
        }
        POS next;
        roomstep_walk(cellPos(from), room, dx, dy, next);
        set(to, next, room);
    };
    for (int x = 1; x <= myHalfWidth; x++) {
        step(index(x, 0), index(x - 1, 0), 1, 0);
        step(index(-x, 0), index(1 - x, 0), -1, 0);
    }
    for (int y = 1; y <= myHalfHeight; y++) {
        for (int sy = -1; sy <= 1; sy += 2) {
            int to = index(-myHalfWidth, sy * y), from = index(-myHalfWidth, sy * (y - 1));
            for (int x = -myHalfWidth; x <= myHalfWidth; x++, to++, from++) {
                int sx = sign(x);
                step(to, from - sx, sx, sy);
            }
        }
    }
}

void SCRPOS::walkPlain()
{
    int rings = std::max(myHalfWidth, myHalfHeight);
    // Each cell steps from its neighbour one ring in, so a cell is reached by straight steps along
    // the dominant axis followed by diagonal ones, each crossing any portal it meets.
    for (int i = 1; i <= rings; i++) {
        for (int k = -i; k <= i; k++) {
            int s = sign(k);
            setFrom(i, k, i - 1, k - s, 1, s);
            setFrom(-i, k, -(i - 1), k - s, -1, s);
            setFrom(k, i, k - s, i - 1, s, 1);
            setFrom(k, -i, k - s, -(i - 1), s, -1);
        }
    }
}

void SCRPOS::setFrom(int x, int y, int fromX, int fromY, int dx, int dy)
{
    if (!inside(x, y))
        return;
    POS cell = lookup(fromX, fromY).delta(dx, dy);
    set(index(x, y), cell, cell.room());
}

bool SCRPOS::find(const POS &p, int &x, int &y) const
{
    // An invalid position is nowhere on screen, even though blank cells carry coordinates.
    if (p.roomId() < 0)
        return false;
    auto matches = [&](int cx, int cy) {
        if (!inside(cx, cy))
            return false;
        const CELL &c = myCells[index(cx, cy)];
        if (c.roomId != p.roomId() || c.x != p.x() || c.y != p.y())
            return false;
        x = cx;
        y = cy;
        return true;
    };
    int rings = std::max(myHalfWidth, myHalfHeight);
    for (int i = 0; i <= rings; i++)
        for (int k = -i; k <= i; k++)
            if (matches(i, k) || matches(-i, k) || matches(k, i) || matches(k, -i))
                return true;
    return false;
}
