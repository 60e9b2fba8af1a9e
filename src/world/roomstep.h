// Unit steps to a neighbouring square read off a room's arrays, with POS::delta left for the
// squares next to the grid's edge or a portal: the answer is always the one delta gives.
#pragma once

#include "world/mapflags.h"
#include "world/pos.h"
#include "world/room.h"

// Every neighbour of (x, y) lies in the room's grid and none is a portal square, so a unit step
// from there stays in this room with its angle unchanged.
inline bool roomstep_isInner(const ROOM &room, int x, int y)
{
    int w = room.getWidth();
    if (x < 1 || y < 1 || x > w - 2 || y > room.getHeight() - 2)
        return false;
    const uint8_t *above = room.flagArray() + (x - 1) + (y - 1) * w;
    const uint8_t *row = above + w, *below = row + w;
    int any = above[0] | above[1] | above[2] | row[0] | row[2] | below[0] | below[1] | below[2];
    return !(any & MAPFLAG_PORTAL);
}

// The squares that the unit step (lx, ly), in the room's frame, from (x, y) reads all lie in the
// grid and none is a portal square; a diagonal reads both corners it passes.
inline bool roomstep_isPlain(const ROOM &room, int x, int y, int lx, int ly)
{
    const int w = room.getWidth(), h = room.getHeight();
    const uint8_t *flags = room.flagArray();
    auto plain = [=](int sx, int sy) {
        return unsigned(sx) < unsigned(w) && unsigned(sy) < unsigned(h) &&
               !(flags[sx + sy * w] & MAPFLAG_PORTAL);
    };
    if (!plain(x + lx, y + ly))
        return false;
    return lx == 0 || ly == 0 || (plain(x + lx, y) && plain(x, y + ly));
}

// Whether a diagonal step that meets no portal or grid edge ends on the diagonal square, given
// which of its squares are open (not blank); otherwise it ends on the square of its screen-y leg.
// A first leg onto a blank square goes no further; otherwise both orders end diagonally, where
// the walkable test of the corner rule cannot tell them apart.
inline bool roomstep_endsDiagonally(bool openAlongX, bool openAlongY, bool openDiagonal)
{
    return (openAlongX && openDiagonal) || openAlongY;
}

// from.delta(dx, dy) for dx and dy each -1, 0 or +1; here is from's room.
POS roomstep_step(const ROOM &here, const POS &from, int dx, int dy);

// Squares steps can be taken from and into are not blank. No tile turns blank under the delusion
// (a check in defs/tiles.cpp), so the plain tile tells.
inline bool roomstep_isOpen(const ROOM &here, int x, int y)
{
    return here.getTile(x, y) != TILE_INVALID;
}

// The diagonal step (sx, sy), each -1 or 1 in p's frame, when p and the three squares it passes
// lie inside here away from portals: both orders of its two straight steps are then read off
// those squares. False when the step needs POS::delta.
inline bool roomstep_quickDiagonal(const ROOM &here, const POS &p, int sx, int sy, POS &taken)
{
    int ax = sx, ay = 0, bx = 0, by = sy;
    p.rotateToLocal(ax, ay);
    p.rotateToLocal(bx, by);
    int xd = p.x() + ax + bx, yd = p.y() + ay + by;
    // The four squares make a two by two block, inside when two opposite corners are.
    if (!here.inside(p.x(), p.y()) || !here.inside(xd, yd))
        return false;
    int w = here.getWidth();
    int i1 = p.x() + ax + (p.y() + ay) * w, i2 = p.x() + bx + (p.y() + by) * w;
    int id = xd + yd * w;
    const uint8_t *flags = here.flagArray(), *tiles = here.tileArray();
    if ((flags[i1] | flags[i2] | flags[id]) & MAPFLAG_PORTAL)
        return false;
    bool diagonal = roomstep_endsDiagonally(tiles[i1] != TILE_INVALID, tiles[i2] != TILE_INVALID,
                                            tiles[id] != TILE_INVALID);
    taken = POS(p.roomId(), p.map(), diagonal ? xd : xd - ax, diagonal ? yd : yd - ay, p.angle());
    return true;
}

// The step of roomstep_walk that meets a portal or leaves the room; out of line, so the rest
// inlines.
void roomstep_stepThroughDelta(const POS &p, ROOM *&room, int dx, int dy, POS &to);

// roomstep_walk from a square known to lie in room and not to be blank, and a step that moves.
inline TILE_NAMES roomstep_walkFromOpen(const POS &p, ROOM *&room, int dx, int dy, POS &to)
{
    const int x = p.x(), y = p.y(), w = room->getWidth(), h = room->getHeight();
    const uint8_t *flags = room->flagArray(), *tiles = room->tileArray();
    auto inside = [w, h](int sx, int sy) {
        return unsigned(sx) < unsigned(w) && unsigned(sy) < unsigned(h);
    };
    if (dx != 0 && dy != 0) {
        int ax = dx, ay = 0, bx = 0, by = dy;
        p.rotateToLocal(ax, ay);
        p.rotateToLocal(bx, by);
        int xd = x + ax + bx, yd = y + ay + by;
        // p is inside, so the two by two block is when its opposite corner is.
        if (inside(xd, yd)) {
            int i1 = x + ax + (y + ay) * w, i2 = x + bx + (y + by) * w, id = xd + yd * w;
            if (!((flags[i1] | flags[i2] | flags[id]) & MAPFLAG_PORTAL)) {
                bool diagonal =
                    roomstep_endsDiagonally(tiles[i1] != TILE_INVALID, tiles[i2] != TILE_INVALID,
                                            tiles[id] != TILE_INVALID);
                to = POS(p.roomId(), p.map(), diagonal ? xd : x + bx, diagonal ? yd : y + by,
                         p.angle());
                return TILE_NAMES(tiles[diagonal ? id : i2]);
            }
        }
    } else {
        int lx = dx, ly = dy;
        p.rotateToLocal(lx, ly);
        int nx = x + lx, ny = y + ly;
        if (!inside(nx, ny)) {
            room = nullptr;
            to = POS(-1, p.map(), nx, ny, p.angle());
            return TILE_INVALID;
        }
        if (!(flags[nx + ny * w] & MAPFLAG_PORTAL)) {
            to = POS(p.roomId(), p.map(), nx, ny, p.angle());
            return TILE_NAMES(tiles[nx + ny * w]);
        }
    }
    roomstep_stepThroughDelta(p, room, dx, dy, to);
    return room ? room->getTile(to.x(), to.y()) : TILE_INVALID;
}

// One step of a long walk: to = p.delta(dx, dy) for dx and dy each -1, 0 or 1; to is not p. room
// is p's room, null when p has none, and receives to's, so that the walk never looks rooms up.
// Returns to's plain tile, TILE_INVALID when it has none, mostly read off the squares the step
// looked at. Written in place: a position built aside and copied over stalls on every step.
inline TILE_NAMES roomstep_walk(const POS &p, ROOM *&room, int dx, int dy, POS &to)
{
    if (!room) {
        to = p;
        return TILE_INVALID;
    }
    if ((dx == 0 && dy == 0) || !roomstep_isOpen(*room, p.x(), p.y())) {
        to = p;
        return room->getTile(p.x(), p.y());
    }
    return roomstep_walkFromOpen(p, room, dx, dy, to);
}
