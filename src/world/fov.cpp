// Field of view: the screen map around the avatar, the library's ray casting on it, and deltas
// measured across it.
#include "world/map.h"

#include "creatures/mob.h"
#include "world/mapglobals.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <libtcod/fov.hpp>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int HALF_WIDTH = 40;
constexpr int HALF_HEIGHT = 25;
constexpr int GRID_WIDTH = 2 * HALF_WIDTH + 1;
constexpr int GRID_HEIGHT = 2 * HALF_HEIGHT + 1;

enum SIGHT_BITS : uint8_t { SEE_THROUGH = 1, WALK_ON = 2, SEE_ADJACENT = 4 };

// What sight needs of each tile as the viewer meets it, with and without the delusion.
struct TILE_SIGHT {
    uint8_t bits[2][NUM_TILES];

    TILE_SIGHT()
    {
        for (int deluded = 0; deluded < 2; deluded++)
            for (int t = 0; t < NUM_TILES; t++) {
                const TILE_DEF &def = glb_tiledefs[ROOM::seenTile(TILE_NAMES(t), deluded != 0)];
                bits[deluded][t] = uint8_t((def.transparent ? SEE_THROUGH : 0) |
                                           (def.walkable ? WALK_ON : 0) |
                                           (def.seeadjacent ? SEE_ADJACENT : 0));
            }
    }
};

const TILE_SIGHT theTileSight;

// One grid for each thread that computes sight, kept between rebuilds with what each cell was
// last given, so that only cells whose properties changed are set again; the library clears the
// lit cells itself before casting.
struct SIGHT_GRID {
    TCODMap fov{GRID_WIDTH, GRID_HEIGHT};
    // A new grid's cells are neither transparent nor walkable.
    uint8_t given[GRID_WIDTH * GRID_HEIGHT] = {};

    void load(const SCRPOS &screen);
};

SIGHT_GRID &sightGrid()
{
    static thread_local SIGHT_GRID grid;
    return grid;
}

// The centre is always open; a seeadjacent tile next to it is seen through and over.
void SIGHT_GRID::load(const SCRPOS &screen)
{
    const POS *cells = screen.cells();
    ROOM *const *rooms = screen.rooms();
    bool delusion = glbDelusion.load(std::memory_order_relaxed);
    const ROOM *last = nullptr;
    const uint8_t *tiles = nullptr, *bits = theTileSight.bits[0];
    for (int y = 0, c = 0; y < GRID_HEIGHT; y++) {
        bool nearRow = std::abs(y - HALF_HEIGHT) <= 1;
        for (int x = 0; x < GRID_WIDTH; x++, c++) {
            const ROOM *room = rooms[c];
            uint8_t props = theTileSight.bits[0][TILE_INVALID];
            if (room) {
                // Neighbouring cells mostly share a room.
                if (room != last) {
                    last = room;
                    tiles = room->tileArray();
                    bits = theTileSight.bits[delusion && room->getType() == ROOMTYPE_VILLAGE];
                }
                const POS &p = cells[c];
                props = room->inside(p.x(), p.y()) ? bits[tiles[p.x() + p.y() * room->getWidth()]]
                                                   : bits[TILE_INVALID];
            }
            if (nearRow && std::abs(x - HALF_WIDTH) <= 1 &&
                ((props & SEE_ADJACENT) || (x == HALF_WIDTH && y == HALF_HEIGHT)))
                props = SEE_THROUGH | WALK_ON;
            props &= SEE_THROUGH | WALK_ON;
            if (props != given[c]) {
                given[c] = props;
                fov.setProperties(x, y, props & SEE_THROUGH, props & WALK_ON);
            }
        }
    }
}

// The squares of the rooms on screen where ROOM::getMob finds a creature, so that sight asks
// for one only there; a room's squares are marked the first time it is asked about.
class MOB_SQUARES
{
  public:
    explicit MOB_SQUARES(int numRooms) : myStart(size_t(numRooms), -1) {}

    bool occupied(const ROOM &room, int roomId, int x, int y)
    {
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

// Sets the sight flags of every square on screen, counts the creatures seen and lists the rooms
// marked.
void markSight(const SCRPOS &screen, const TCODMap &fov, int numRooms,
               std::vector<int32_t> &sightRooms)
{
    std::vector<bool> marked(size_t(numRooms), false);
    MOB_SQUARES mobs(numRooms);
    const POS *cells = screen.cells();
    ROOM *const *rooms = screen.rooms();
    ROOM *last = nullptr;
    bool hasMobs = false;
    for (int y = 0, c = 0; y < GRID_HEIGHT; y++) {
        for (int x = 0; x < GRID_WIDTH; x++, c++) {
            ROOM *room = rooms[c];
            if (!room)
                continue;
            const POS &p = cells[c];
            if (room != last) {
                last = room;
                hasMobs = room->mobs().entries() != 0;
                if (!marked[size_t(p.roomId())]) {
                    marked[size_t(p.roomId())] = true;
                    sightRooms.push_back(p.roomId());
                }
            }
            if (!fov.isInFov(x, y)) {
                room->setFlag(p.x(), p.y(), MAPFLAG_ONSCREEN, true);
                continue;
            }
            room->setFlag(p.x(), p.y(), MAPFLAG_NAMES(MAPFLAG_ONSCREEN | MAPFLAG_FOV), true);
            if (hasMobs && mobs.occupied(*room, p.roomId(), p.x(), p.y()))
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

    SIGHT_GRID &grid = sightGrid();
    grid.load(screen);
    grid.fov.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);
    markSight(screen, grid.fov, numRooms(), mySightRooms);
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
