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
#include <memory>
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

constexpr int CELLS = GRID_WIDTH * GRID_HEIGHT;

// One grid for each thread that computes sight, kept between rebuilds, so that only cells whose
// properties changed are set again; the library clears the lit cells itself before casting.
// Along with it, what marking needs of each cell, gathered while the cells are set.
struct SIGHT_GRID {
    TCODMap fov{GRID_WIDTH, GRID_HEIGHT};
    // The flag byte of each cell's square, null for none.
    uint8_t *flags[CELLS];
    // Whether the cell's room holds creatures.
    bool crowded[CELLS];

    void load(const SCRPOS &screen, int numRooms, std::vector<int32_t> &sightRooms);
    void mark(const SCRPOS &screen, int numRooms) const;
};

SIGHT_GRID &sightGrid()
{
    static thread_local std::unique_ptr<SIGHT_GRID> grid = std::make_unique<SIGHT_GRID>();
    return *grid;
}

// Sets each cell's properties and lists the rooms on screen. The centre is always open; a
// seeadjacent tile next to it is seen through and over.
void SIGHT_GRID::load(const SCRPOS &screen, int numRooms, std::vector<int32_t> &sightRooms)
{
    const POS *cells = screen.cells();
    ROOM *const *rooms = screen.rooms();
    // The library's own cells tell what each was last given.
    const TCOD_MapCell *given = fov.data->cells;
    std::vector<bool> listed(size_t(numRooms), false);
    bool delusion = glbDelusion.load(std::memory_order_relaxed);
    ROOM *last = nullptr;
    uint8_t *roomFlags = nullptr;
    const uint8_t *tiles = nullptr, *bits = theTileSight.bits[0];
    bool roomCrowded = false;
    for (int y = 0, c = 0; y < GRID_HEIGHT; y++) {
        bool nearRow = std::abs(y - HALF_HEIGHT) <= 1;
        for (int x = 0; x < GRID_WIDTH; x++, c++) {
            ROOM *room = rooms[c];
            uint8_t props = theTileSight.bits[0][TILE_INVALID];
            flags[c] = nullptr;
            if (room) {
                // Neighbouring cells mostly share a room.
                if (room != last) {
                    last = room;
                    roomFlags = room->flagArray();
                    tiles = room->tileArray();
                    bits = theTileSight.bits[delusion && room->getType() == ROOMTYPE_VILLAGE];
                    roomCrowded = room->mobs().entries() != 0;
                    if (!listed[size_t(room->getId())]) {
                        listed[size_t(room->getId())] = true;
                        sightRooms.push_back(room->getId());
                    }
                }
                const POS &p = cells[c];
                if (room->inside(p.x(), p.y())) {
                    int i = p.x() + p.y() * room->getWidth();
                    props = bits[tiles[i]];
                    flags[c] = roomFlags + i;
                    crowded[c] = roomCrowded;
                }
            }
            if (nearRow && std::abs(x - HALF_WIDTH) <= 1 &&
                ((props & SEE_ADJACENT) || (x == HALF_WIDTH && y == HALF_HEIGHT)))
                props = SEE_THROUGH | WALK_ON;
            bool transparent = props & SEE_THROUGH, walkable = props & WALK_ON;
            if (transparent != given[c].transparent || walkable != given[c].walkable)
                fov.setProperties(x, y, transparent, walkable);
        }
    }
}

// The squares of the rooms on screen where ROOM::getMob finds a creature, so that sight asks
// for one only there; a room's squares are marked the first time it is asked about.
class MOB_SQUARES
{
  public:
    explicit MOB_SQUARES(int numRooms) : myStart(size_t(numRooms), -1) {}

    bool occupied(const ROOM &room, int x, int y)
    {
        int &start = myStart[size_t(room.getId())];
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

// Sets the sight flags of every square on screen and counts the creatures seen, a creature
// seen in two cells twice.
void SIGHT_GRID::mark(const SCRPOS &screen, int numRooms) const
{
    const POS *cells = screen.cells();
    ROOM *const *rooms = screen.rooms();
    const TCOD_MapCell *lit = fov.data->cells;
    MOB_SQUARES mobs(numRooms);
    for (int c = 0; c < CELLS; c++) {
        uint8_t *flag = flags[c];
        if (!flag)
            continue;
        if (!lit[c].fov) {
            *flag |= MAPFLAG_ONSCREEN;
            continue;
        }
        *flag |= MAPFLAG_ONSCREEN | MAPFLAG_FOV;
        const POS &p = cells[c];
        if (crowded[c] && mobs.occupied(*rooms[c], p.x(), p.y()))
            glbMobsInFOV[rooms[c]->getMob(p.x(), p.y())->getDefinition()]++;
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
    grid.load(screen, numRooms(), mySightRooms);
    grid.fov.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);
    grid.mark(screen, numRooms());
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
