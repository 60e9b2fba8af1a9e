// Unit steps read off a room's arrays, away from its edge and its portals.
#include "world/roomstep.h"

#include "core/assert.h"

// Takes a unit step by reading the room's own squares when they lie in the grid and hold no
// portal, and leaves other steps to POS::delta. Offsets arrive in the position's frame and are
// rotated to the room's before they are added to x and y.
POS roomstep_step(const ROOM &here, const POS &from, int dx, int dy)
{
    ORC_ASSERT(here.getId() == from.roomId());
    int x = from.x(), y = from.y(), lx = dx, ly = dy;
    from.rotateToLocal(lx, ly);
    if ((dx == 0 && dy == 0) || !roomstep_isPlain(here, x, y, lx, ly))
        return from.delta(dx, dy);
    if (here.getSeenTile(x, y) == TILE_INVALID)
        return from;
    POS next(from.roomId(), from.map(), x + lx, y + ly, from.angle());
    if (dx == 0 || dy == 0)
        return next;
    int ax = dx, ay = 0, bx = 0, by = dy;
    from.rotateToLocal(ax, ay);
    from.rotateToLocal(bx, by);
    bool openX = here.getSeenTile(x + ax, y + ay) != TILE_INVALID;
    bool openY = here.getSeenTile(x + bx, y + by) != TILE_INVALID;
    bool openDiagonal = here.getSeenTile(x + lx, y + ly) != TILE_INVALID;
    if (roomstep_endsDiagonally(openX, openY, openDiagonal))
        return next;
    // Reached only when the dy leg's square is blank; the step ends on that square.
    return POS(from.roomId(), from.map(), x + bx, y + by, from.angle());
}

void roomstep_stepThroughDelta(const POS &p, ROOM *&room, int dx, int dy, POS &to)
{
    to = p.delta(dx, dy);
    room = to.room();
}
