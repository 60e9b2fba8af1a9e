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

// One grid for each thread that computes sight, kept between rebuilds: every cell's properties
// are set anew each time, and the library clears the lit cells itself before casting.
TCODMap &sightGrid()
{
    static thread_local TCODMap grid(GRID_WIDTH, GRID_HEIGHT);
    return grid;
}

// The squares of the rooms on screen where ROOM::getMob finds a creature, so that sight asks
// for one only there; a room's squares are marked the first time it is asked about.
class MOB_SQUARES
{
  public:
    explicit MOB_SQUARES(int numRooms) : myStart(size_t(numRooms), -1) {}

    bool occupied(const ROOM &room, int roomId, int x, int y)
    {
        if (room.mobs().entries() == 0)
            return false;
        if (!room.inside(x, y))
            return room.getMob(x, y) != nullptr;
        int &start = myStart[size_t(roomId)];
        if (start < 0)
            start = markRoom(room);
        return myMarks[size_t(start + x + y * room.getWidth())] != 0;
    }

  private:
    int markRoom(const ROOM &room)
    {
        int start = int(myMarks.size());
        myMarks.resize(myMarks.size() + size_t(room.getWidth() * room.getHeight()), 0);
        for (int i = 0; i < room.mobs().entries(); i++) {
            const MOB *mob = room.mobs()(i);
            const POS &at = mob->getPos();
            if (!mob->isSwallowed() && room.inside(at.x(), at.y()))
                myMarks[size_t(start + at.x() + at.y() * room.getWidth())] = 1;
        }
        return start;
    }

    std::vector<int> myStart;
    std::vector<uint8_t> myMarks;
};

// Sets the sight flags of every square on screen and lists the rooms marked. A square already
// in view is asked about again only when a creature there is to be counted once more.
void markSight(const SCRPOS &screen, const TCODMap &fov, int numRooms,
               std::vector<int32_t> &sightRooms)
{
    std::vector<bool> marked(size_t(numRooms), false);
    MOB_SQUARES mobs(numRooms);
    const ROOM *last = nullptr;
    for (int y = 0; y < GRID_HEIGHT; y++) {
        for (int x = 0; x < GRID_WIDTH; x++) {
            ROOM *room = screen.roomAt(x - HALF_WIDTH, y - HALF_HEIGHT);
            if (!room)
                continue;
            POS p = screen.lookup(x - HALF_WIDTH, y - HALF_HEIGHT);
            // Neighbouring cells mostly share a room.
            if (room != last && !marked[size_t(p.roomId())]) {
                marked[size_t(p.roomId())] = true;
                sightRooms.push_back(p.roomId());
            }
            last = room;
            bool occupied = mobs.occupied(*room, p.roomId(), p.x(), p.y());
            if ((room->getFlag(p.x(), p.y()) & MAPFLAG_FOV) && !occupied)
                continue;
            if (!fov.isInFov(x, y)) {
                room->setFlag(p.x(), p.y(), MAPFLAG_ONSCREEN, true);
                continue;
            }
            room->setFlag(p.x(), p.y(), MAPFLAG_NAMES(MAPFLAG_ONSCREEN | MAPFLAG_FOV), true);
            if (occupied)
                glbMobsInFOV[room->getMob(p.x(), p.y())->getDefinition()]++;
        }
    }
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

    TCODMap &fov = sightGrid();
    for (int y = 0; y < GRID_HEIGHT; y++)
        for (int x = 0; x < GRID_WIDTH; x++)
            setCell(fov, x, y, screen.lookup(x - HALF_WIDTH, y - HALF_HEIGHT),
                    screen.roomAt(x - HALF_WIDTH, y - HALF_HEIGHT));
    fov.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);
    markSight(screen, fov, numRooms(), mySightRooms);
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
