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
    set(i, p, room, room ? room->getTile(p.x(), p.y()) : TILE_INVALID);
}

void SCRPOS::set(int i, const POS &p, ROOM *room, TILE_NAMES tile)
{
    myCells[i] = CELL{p.roomId(), p.x(), p.y(), p.angle()};
    myRooms[i] = room;
    myTiles[i] = uint8_t(tile);
}

// The same cells as walkPlain, row by row, since every cell's inner neighbour lies one row
// nearer the centre row (the centre row's on the same row, one column in): cell (x, y) is a step
// (sign(x), sign(y)) from cell (x - sign(x), y - sign(y)). Each step is taken over the room of
// the square it starts from, whose pointer travels along.
void SCRPOS::walkFast()
{
    // Held in locals: every tile byte stored could otherwise alias the members, and the loop
    // would read them again after each one.
    CELL *cells = myCells.get();
    ROOM **rooms = myRooms.get();
    uint8_t *tiles = myTiles.get();
    MAP *map = myMap;
    const int halfWidth = myHalfWidth, halfHeight = myHalfHeight;
    auto step = [=](int to, int from, int dx, int dy) {
        ROOM *room = rooms[from];
        const CELL c = cells[from];
        // A step from a blank square, or from none, stays there. The cell is copied as it lies,
        // for a position built aside and copied whole waits for its parts to be stored.
        if (tiles[from] == TILE_INVALID) {
            cells[to] = c;
            rooms[to] = room;
            tiles[to] = TILE_INVALID;
            return;
        }
        POS next;
        TILE_NAMES tile =
            roomstep_walkFromOpen(POS(c.roomId, map, c.x, c.y, c.angle), room, dx, dy, next);
        cells[to] = CELL{next.roomId(), next.x(), next.y(), next.angle()};
        rooms[to] = room;
        tiles[to] = uint8_t(tile);
    };
    const int rowLength = 2 * halfWidth + 1, centre = index(0, 0);
    for (int x = 1; x <= halfWidth; x++) {
        step(centre + x, centre + x - 1, 1, 0);
        step(centre - x, centre - x + 1, -1, 0);
    }
    for (int y = 1; y <= halfHeight; y++) {
        for (int sy = -1; sy <= 1; sy += 2) {
            int to = centre + sy * y * rowLength - halfWidth;
            int from = centre + sy * (y - 1) * rowLength - halfWidth;
            for (int x = -halfWidth; x <= halfWidth; x++, to++, from++) {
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
