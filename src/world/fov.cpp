// Field of view: the screen map around the avatar, the library's ray casting on it, and deltas
// measured across it.
#include "world/map.h"

#include "creatures/mob.h"
#include "world/game_state.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <libtcod/fov.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int HALF_WIDTH = 40;
constexpr int HALF_HEIGHT = 25;
constexpr int GRID_WIDTH = 2 * HALF_WIDTH + 1;
constexpr int GRID_HEIGHT = 2 * HALF_HEIGHT + 1;
constexpr int CELLS = GRID_WIDTH * GRID_HEIGHT;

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

// Built on first use, as the tile table lives in another file.
const TILE_SIGHT &tileSight()
{
    static const TILE_SIGHT table;
    return table;
}

// One grid for each thread that computes sight, kept between rebuilds, so that only cells whose
// properties changed are set again; the library clears the lit cells itself before casting.
struct SIGHT_GRID {
    TCODMap map{GRID_WIDTH, GRID_HEIGHT};
    // The field of view the lit cells hold, numbered across threads; 0 before the first.
    uint64_t number = 0;
};

SIGHT_GRID &sightGrid()
{
    static thread_local SIGHT_GRID grid;
    return grid;
}

uint64_t nextSightNumber()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Sets each cell's properties and lists the rooms on screen. The centre is always open; a
// seeadjacent tile next to it is seen through and over.
void loadGrid(TCODMap &fov, const SCRPOS &screen, int numRooms, std::vector<int32_t> &sightRooms)
{
    ROOM *const *rooms = screen.rooms();
    const uint8_t *tiles = screen.plainTiles();
    // The library's own cells tell what each was last given.
    const TCOD_MapCell *given = fov.data->cells;
    std::vector<bool> listed(size_t(numRooms), false);
    bool delusion = glbDelusion;
    const ROOM *last = nullptr;
    const TILE_SIGHT &sight = tileSight();
    const uint8_t *bits = sight.bits[0];
    for (int y = 0, c = 0; y < GRID_HEIGHT; y++) {
        bool nearRow = std::abs(y - HALF_HEIGHT) <= 1;
        for (int x = 0; x < GRID_WIDTH; x++, c++) {
            // Neighbouring cells mostly share a room; a cell of none has an invalid tile, which
            // every room's table treats alike.
            const ROOM *room = rooms[c];
            if (room && room != last) {
                last = room;
                bits = sight.bits[delusion && room->getType() == ROOMTYPE_VILLAGE];
                if (!listed[size_t(room->getId())]) {
                    listed[size_t(room->getId())] = true;
                    sightRooms.push_back(room->getId());
                }
            }
            uint8_t props = bits[tiles[c]];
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

    // One byte a square of the room, row by row; valid until another room is asked about.
    const uint8_t *marks(const ROOM &room)
    {
        int &start = myStart[size_t(room.getId())];
        if (start < 0)
            start = markRoom(room);
        return myMarks.data() + start;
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
void markSight(const TCODMap &fov, const SCRPOS &screen, int numRooms)
{
    ROOM *const *rooms = screen.rooms();
    // Read off the library's own cells: a call for each would cost as much as the marking.
    const TCOD_MapCell *lit = fov.data->cells;
    MOB_SQUARES mobs(numRooms);
    ROOM *last = nullptr;
    uint8_t *flags = nullptr;
    const uint8_t *crowd = nullptr;
    for (int c = 0; c < CELLS; c++) {
        ROOM *room = rooms[c];
        if (!room)
            continue;
        if (room != last) {
            last = room;
            flags = room->flagArray();
            crowd = room->mobs().entries() != 0 ? mobs.marks(*room) : nullptr;
        }
        POS p = screen.cellPos(c);
        if (!room->inside(p.x(), p.y()))
            continue;
        int i = p.x() + p.y() * room->getWidth();
        bool seen = lit[c].fov;
        // Without a branch on what was seen, which follows no pattern.
        flags[i] |= uint8_t(MAPFLAG_ONSCREEN | (seen ? MAPFLAG_FOV | MAPFLAG_SEEN : 0));
        if (crowd && seen && crowd[i])
            glbMobsInFOV[room->getMob(p.x(), p.y())->getDefinition()]++;
    }
}
} // namespace

void MAP::rebuildFOV()
{
    for (int &count : glbMobsInFOV)
        count = 0;
    if (!myAvatar) {
        clearSightMarks();
        return;
    }

    POS viewpoint =
        myAvatar->getMeditatePos().valid() ? myAvatar->getMeditatePos() : myAvatar->getPos();
    bool deluded = glbDelusion != 0;
    SIGHT_GRID &grid = sightGrid();
    // Mostly so after the creatures' moves, when only they changed.
    bool unchanged = myScreenPos && mySightNumber != 0 && grid.number == mySightNumber &&
                     viewpoint == mySightViewpoint &&
                     viewpoint.angle() == mySightViewpoint.angle() &&
                     deluded == mySightDeluded && myShapeVersion == mySightShape;
    if (unchanged) {
        clearSightFlags();
    } else {
        clearSightMarks();
        myScreenPos.reset();
        myScreenPos = std::make_shared<SCRPOS>(viewpoint, HALF_WIDTH, HALF_HEIGHT);
        loadGrid(grid.map, *myScreenPos, numRooms(), mySightRooms);
        grid.map.computeFov(HALF_WIDTH, HALF_HEIGHT, 0, true, FOV_BASIC);
        grid.number = mySightNumber = nextSightNumber();
        mySightViewpoint = viewpoint;
        mySightDeluded = deluded;
        mySightShape = myShapeVersion;
    }
    markSight(grid.map, *myScreenPos, numRooms());
}

void MAP::clearSightMarks()
{
    clearSightFlags();
    mySightRooms.clear();
    mySightRoomsKnown = true;
}

void MAP::clearSightFlags()
{
    constexpr MAPFLAG_NAMES sight = MAPFLAG_NAMES(MAPFLAG_FOV | MAPFLAG_ONSCREEN);
    if (!mySightRoomsKnown) {
        setAllFlags(sight, false);
    } else {
        for (int32_t id : mySightRooms)
            if (ROOM *room = getRoom(id))
                room->setAllFlags(sight, false);
    }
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
