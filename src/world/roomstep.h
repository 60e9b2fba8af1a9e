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
    auto plain = [&room](int sx, int sy) {
        return room.inside(sx, sy) && !(room.getFlag(sx, sy) & MAPFLAG_PORTAL);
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
