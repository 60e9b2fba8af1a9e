// Field of view: the screen map around the avatar, the library's ray casting on it, and deltas
// measured across it.
#include "world/map.h"

#include "creatures/mob.h"
#include "world/mapglobals.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <libtcod/fov.hpp>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int HALF_WIDTH = 40;
constexpr int HALF_HEIGHT = 25;
constexpr int GRID_WIDTH = 2 * HALF_WIDTH + 1;
constexpr int GRID_HEIGHT = 2 * HALF_HEIGHT + 1;

// The centre is always open; a seeadjacent tile next to it is seen through and over.
void setCell(TCODMap &fov, int x, int y, const POS &p, const ROOM *room)
{
    int dx = x - HALF_WIDTH, dy = y - HALF_HEIGHT;
    const TILE_DEF &def = glb_tiledefs[room ? room->getSeenTile(p.x(), p.y()) : TILE_INVALID];
    bool centre = dx == 0 && dy == 0;
    bool adjacentOpen = std::abs(dx) <= 1 && std::abs(dy) <= 1 && def.seeadjacent;
    if (centre || adjacentOpen)
        fov.setProperties(x, y, true, true);
    else
        fov.setProperties(x, y, def.transparent, def.walkable);
}
} // namespace

void MAP::rebuildFOV()
{
    clearSightMarks();
    for (int &count : glbMobsInFOV)
        count = 0;
    if (!myAvatar)
        return;

    myScreenPos.reset();
    POS viewpoint =
        myAvatar->getMeditatePos().valid() ? myAvatar->getMeditatePos() : myAvatar->getPos();
    myScreenPos = std::make_shared<SCRPOS>(viewpoint, HALF_WIDTH, HALF_HEIGHT);
    const SCRPOS &screen = *myScreenPos;

    // Each cell's room is looked up once and kept for the second pass.
    std::vector<ROOM *> rooms(size_t(GRID_WIDTH * GRID_HEIGHT));
    std::vector<bool> marked(size_t(numRooms()), false);
    TCODMap fov(GRID_WIDTH, GRID_HEIGHT);
    for (int y = 0; y < GRID_HEIGHT; y++) {
        for (int x = 0; x < GRID_WIDTH; x++) {
            POS p = screen.lookup(x - HALF_WIDTH, y - HALF_HEIGHT);
            ROOM *room = p.room();
            rooms[size_t(x + y * GRID_WIDTH)] = room;
            if (room) {
                room->setFlag(p.x(), p.y(), MAPFLAG_ONSCREEN, true);
                if (!marked[size_t(p.roomId())]) {
                    marked[size_t(p.roomId())] = true;
                    mySightRooms.push_back(p.roomId());
                }
            }
            setCell(fov, x, y, p, room);
        }
    }
    fov.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);

    for (int y = 0; y < GRID_HEIGHT; y++) {
        for (int x = 0; x < GRID_WIDTH; x++) {
            ROOM *room = rooms[size_t(x + y * GRID_WIDTH)];
            if (!room || !fov.isInFov(x, y))
                continue;
            POS p = screen.lookup(x - HALF_WIDTH, y - HALF_HEIGHT);
            room->setFlag(p.x(), p.y(), MAPFLAG_FOV, true);
            if (MOB *mob = room->getMob(p.x(), p.y()))
                glbMobsInFOV[mob->getDefinition()]++;
        }
    }
}

void MAP::clearSightMarks()
{
    constexpr MAPFLAG_NAMES sight = MAPFLAG_NAMES(MAPFLAG_FOV | MAPFLAG_ONSCREEN);
    if (!mySightRoomsKnown) {
        setAllFlags(sight, false);
    } else {
        for (int32_t id : mySightRooms)
            if (ROOM *room = getRoom(id))
                room->setAllFlags(sight, false);
    }
    mySightRooms.clear();
    mySightRoomsKnown = true;
}

bool MAP::computeDelta(const POS &a, const POS &b, int &dx, int &dy) const
{
    if (!myScreenPos || !a.room() || !b.room())
        return false;
    if (!(a.flag() & MAPFLAG_ONSCREEN) || !(b.flag() & MAPFLAG_ONSCREEN))
        return false;
    int ax, ay, bx, by;
    if (!myScreenPos->find(a, ax, ay) || !myScreenPos->find(b, bx, by))
        return false;
    int rx = bx - ax, ry = by - ay;
    // Screen offsets are in the frame a's cell is seen at; a itself may carry another angle.
    myScreenPos->lookup(ax, ay).rotateToLocal(rx, ry);
    a.rotateToWorld(rx, ry);
    dx = rx;
    dy = ry;
    return true;
}
