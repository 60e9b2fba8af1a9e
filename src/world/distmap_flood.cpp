// Distance maps: the breadth-first flood from a goal over the rooms' arrays, and the plain flood
// by POS::delta that it must always equal.
#include "world/map.h"

#include "core/assert.h"
#include "core/rand.h"
#include "world/room.h"
#include "world/roomstep.h"

#include <array>
#include <vector>

namespace
{
// A tile as walkers meet it, by its stored byte: bits of SEEN_OPEN (not blank) and
// SEEN_WALKABLE.
enum : uint8_t { SEEN_OPEN = 1, SEEN_WALKABLE = 2 };
using SEEN_TABLE = std::array<uint8_t, 256>;

SEEN_TABLE seenTable(bool deludedVillage)
{
    SEEN_TABLE table{};
    for (int t = 0; t < NUM_TILES; t++) {
        TILE_NAMES seen = ROOM::seenTile(TILE_NAMES(t), deludedVillage);
        table[size_t(t)] = uint8_t((seen != TILE_INVALID ? SEEN_OPEN : 0) |
                                   (glb_tiledefs[seen].walkable ? SEEN_WALKABLE : 0));
    }
    return table;
}

// The unit step of compass angle a for a walker facing some angle, in its room's frame; a
// diagonal also names the compass angles of its legs along screen x and screen y.
struct STEP {
    int x, y;
    bool diagonal;
    int legX, legY;
};
using STEPS = std::array<std::array<STEP, 8>, 4>;

STEPS localSteps()
{
    STEPS steps;
    for (int angle = 0; angle < 4; angle++) {
        POS facing(0, nullptr, 0, 0, angle);
        for (int a = 0; a < 8; a++) {
            STEP &s = steps[size_t(angle)][size_t(a)];
            rand_angletodir(a, s.x, s.y);
            s.diagonal = s.x != 0 && s.y != 0;
            // The flood's masks take odd compass angles for the diagonals.
            ORC_ASSERT(s.diagonal == bool(a & 1));
            s.legX = rand_dirtoangle(s.x, 0);
            s.legY = rand_dirtoangle(0, s.y);
            facing.rotateToLocal(s.x, s.y);
        }
    }
    return steps;
}

const STEPS &theSteps()
{
    static const STEPS steps = localSteps();
    return steps;
}

// A square reached by a step, with the angle it was reached at; room -1 off every grid.
struct SPOT {
    int32_t room, x, y, angle;
};

struct FLOOD_ROOM {
    const ROOM *room;
    const uint8_t *tiles;
    const uint8_t *flags;
    int32_t *distances;
    int width, height;
    const uint8_t *seen;
    // Per square, the index in FLOOD::myPortals of the portal leaving from it, or -1.
    int32_t *portalAt;
    // Per angle, the index offsets of the eight unit steps in compass order.
    std::array<std::array<int32_t, 8>, 4> offsets;
};

// The queue and portal table of the last flood on this thread, kept so that a flood allocates
// nothing once the level's size has been seen.
struct FLOOD_SCRATCH {
    std::vector<SPOT> queue;
    std::vector<int32_t> portalAt;
    std::vector<SPOT> portals;
    std::vector<FLOOD_ROOM> rooms;
};

class FLOOD
{
  public:
    // layers: per room, in room order, its width * height distances, all -1 beforehand.
    FLOOD(const MAP &map, int32_t *const *layers, FLOOD_SCRATCH &scratch);
    void run(const POS &goal);

  private:
    void addRoom(const ROOM &room, const uint8_t *seen, int32_t *distances);
    void stepInside(const FLOOD_ROOM &here, const SPOT &c, int at, int d);
    void stepNearEdge(const FLOOD_ROOM &here, const SPOT &c, int at, int d);
    SPOT straight(const SPOT &p, int a) const;
    SPOT diagonal(const SPOT &c, const STEP &s) const;
    uint8_t seenAt(const SPOT &p) const;
    void claim(const SPOT &n, int d);

    const MAP &myMap;
    const STEPS &mySteps;
    SEEN_TABLE myPlain, myVillage;
    std::vector<FLOOD_ROOM> &myRooms;
    std::vector<int32_t> &myPortalAt;
    std::vector<SPOT> &myPortals;
    std::vector<SPOT> &myQueue;
};

FLOOD::FLOOD(const MAP &map, int32_t *const *layers, FLOOD_SCRATCH &scratch)
    : myMap(map), mySteps(theSteps()), myRooms(scratch.rooms),
      myPortalAt(scratch.portalAt), myPortals(scratch.portals), myQueue(scratch.queue)
{
    // Read once: only the engine thread, which floods, changes it.
    bool delusion = glbDelusion != 0;
    myPlain = seenTable(false);
    myVillage = seenTable(delusion);
    size_t squares = 0;
    for (int r = 0; r < map.numRooms(); r++)
        squares += size_t(map.getRoom(r)->getWidth() * map.getRoom(r)->getHeight());
    myPortalAt.assign(squares, -1);
    myPortals.clear();
    myRooms.clear();
    myRooms.reserve(size_t(map.numRooms()));
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM &room = *map.getRoom(r);
        addRoom(room, room.getType() == ROOMTYPE_VILLAGE ? myVillage.data() : myPlain.data(),
                layers[r]);
    }
    // A square is queued at most once, as its distance is set before it is.
    myQueue.clear();
    myQueue.reserve(squares);
}

void FLOOD::addRoom(const ROOM &room, const uint8_t *seen, int32_t *distances)
{
    int32_t *portalAt = myPortalAt.data();
    if (!myRooms.empty()) {
        const FLOOD_ROOM &last = myRooms.back();
        portalAt = last.portalAt + last.width * last.height;
    }
    int w = room.getWidth();
    // The first portal of the list leaving a square is the one a step takes, and only from a
    // square marked as a portal's.
    for (int i = room.portals().entries() - 1; i >= 0; i--) {
        PORTAL p = room.portals()(i);
        int x = p.mySrc.x(), y = p.mySrc.y();
        if (!(room.getFlag(x, y) & MAPFLAG_PORTAL))
            continue;
        ORC_ASSERT(p.myDst.map() == &myMap);
        portalAt[x + y * w] = int32_t(myPortals.size());
        myPortals.push_back(SPOT{p.myDst.roomId(), p.myDst.x(), p.myDst.y(), p.myDst.angle()});
    }
    FLOOD_ROOM added{&room,   room.tileArray(), room.flagArray(), distances, w, room.getHeight(),
                     seen,    portalAt,         {}};
    for (size_t angle = 0; angle < 4; angle++)
        for (size_t a = 0; a < 8; a++)
            added.offsets[angle][a] = mySteps[angle][a].x + mySteps[angle][a].y * w;
    myRooms.push_back(added);
}

void FLOOD::run(const POS &goal)
{
    const FLOOD_ROOM &start = myRooms[size_t(goal.roomId())];
    start.distances[goal.x() + goal.y() * start.width] = 0;
    myQueue.push_back(SPOT{goal.roomId(), goal.x(), goal.y(), goal.angle()});
    for (size_t head = 0; head < myQueue.size(); head++) {
        SPOT c = myQueue[head];
        const FLOOD_ROOM &here = myRooms[size_t(c.room)];
        int at = c.x + c.y * here.width;
        int d = here.distances[at] + 1;
        if (roomstep_isInner(*here.room, c.x, c.y))
            stepInside(here, c, at, d);
        else
            stepNearEdge(here, c, at, d);
    }
}

// The eight neighbours in compass order, by index, with the corner rule of POS::delta: a
// diagonal's legs are the straight steps either side of it, and it reaches its square when
// either leg is open (otherwise it ends on the blank square of a leg). The squares to claim are
// found as a mask of compass bits, as a branch a neighbour mispredicts on half of them.
void FLOOD::stepInside(const FLOOD_ROOM &here, const SPOT &c, int at, int d)
{
    const int32_t *offsets = here.offsets[size_t(c.angle)].data();
    const uint8_t *tiles = here.tiles + at;
    int32_t *distances = here.distances + at;
    unsigned open = 0, claimable = 0;
    for (unsigned a = 0; a < 8; a++) {
        unsigned seen = here.seen[tiles[offsets[a]]];
        unsigned unreached = unsigned(distances[offsets[a]]) >> 31;
        open |= (seen & SEEN_OPEN) << a;
        claimable |= (((seen & SEEN_WALKABLE) >> 1) & unreached) << a;
    }
    // Bit a of the legs: either compass neighbour of a open; straight steps need none.
    unsigned legs = ((open << 1) | (open >> 1) | (open << 7) | (open >> 7)) & 0xff;
    claimable &= legs | 0x55;
    const STEP *steps = mySteps[size_t(c.angle)].data();
    while (claimable) {
        int a = __builtin_ctz(claimable);
        claimable &= claimable - 1;
        distances[offsets[a]] = d;
        myQueue.push_back(SPOT{c.room, c.x + steps[a].x, c.y + steps[a].y, c.angle});
    }
}

// Steps that stay in the room off portal squares go by index as inside; the others through the
// portal table.
void FLOOD::stepNearEdge(const FLOOD_ROOM &here, const SPOT &c, int at, int d)
{
    const STEP *steps = mySteps[size_t(c.angle)].data();
    const int32_t *offsets = here.offsets[size_t(c.angle)].data();
    for (int a = 0; a < 8; a++) {
        const STEP &s = steps[a];
        if (!roomstep_isPlain(*here.room, c.x, c.y, s.x, s.y)) {
            claim(s.diagonal ? diagonal(c, s) : straight(c, a), d);
            continue;
        }
        int n = at + offsets[a];
        uint8_t tile = here.seen[here.tiles[n]];
        if (!(tile & SEEN_WALKABLE) || here.distances[n] >= 0)
            continue;
        if (s.diagonal) {
            bool openX = here.seen[here.tiles[at + offsets[s.legX]]] & SEEN_OPEN;
            bool openY = here.seen[here.tiles[at + offsets[s.legY]]] & SEEN_OPEN;
            if (!roomstep_endsDiagonally(openX, openY, tile & SEEN_OPEN))
                continue;
        }
        here.distances[n] = d;
        myQueue.push_back(SPOT{c.room, c.x + s.x, c.y + s.y, c.angle});
    }
}

// p.delta along the straight compass angle a, through a portal on the square stepped onto.
SPOT FLOOD::straight(const SPOT &p, int a) const
{
    if (!(seenAt(p) & SEEN_OPEN))
        return p;
    const STEP &s = mySteps[size_t(p.angle)][size_t(a & 7)];
    const FLOOD_ROOM &here = myRooms[size_t(p.room)];
    int x = p.x + s.x, y = p.y + s.y;
    if (x < 0 || y < 0 || x >= here.width || y >= here.height)
        return SPOT{-1, x, y, p.angle};
    int portal = here.portalAt[x + y * here.width];
    if (portal < 0)
        return SPOT{p.room, x, y, p.angle};
    SPOT dst = myPortals[size_t(portal)];
    dst.angle = (dst.angle + p.angle) & 3;
    return dst;
}

// c.delta along the diagonal step s where a leg may meet a portal or the grid's edge.
SPOT FLOOD::diagonal(const SPOT &c, const STEP &s) const
{
    SPOT xFirst = straight(straight(c, s.legX), s.legY);
    SPOT yFirst = straight(straight(c, s.legY), s.legX);
    if (!(seenAt(xFirst) & SEEN_OPEN))
        return yFirst;
    if (!(seenAt(yFirst) & SEEN_OPEN))
        return xFirst;
    return (seenAt(xFirst) & SEEN_WALKABLE) ? xFirst : yFirst;
}

// The tile bits of p, none off every grid.
uint8_t FLOOD::seenAt(const SPOT &p) const
{
    if (p.room < 0 || size_t(p.room) >= myRooms.size())
        return 0;
    const FLOOD_ROOM &r = myRooms[size_t(p.room)];
    if (p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height)
        return 0;
    return r.seen[r.tiles[p.x + p.y * r.width]];
}

void FLOOD::claim(const SPOT &n, int d)
{
    if (!(seenAt(n) & SEEN_WALKABLE))
        return;
    const FLOOD_ROOM &r = myRooms[size_t(n.room)];
    int32_t &distance = r.distances[n.x + n.y * r.width];
    if (distance >= 0)
        return;
    distance = d;
    myQueue.push_back(n);
}
} // namespace

void MAP::floodDistMap(int layer, const POS &goal)
{
    thread_local std::vector<int32_t *> layers;
    layers.clear();
    for (int r = 0; r < numRooms(); r++)
        layers.push_back(getRoom(r)->getDistanceLayer(layer));
    floodInto(goal, layers.data());
}

void MAP::floodInto(const POS &goal, int32_t *const *layers) const
{
    ORC_ASSERT(goal.valid() && goal.roomId() < numRooms());
    thread_local FLOOD_SCRATCH scratch;
    FLOOD(*this, layers, scratch).run(goal);
}

void MAP::floodDistMapByDelta(int layer, const POS &goal)
{
    int stepX[8], stepY[8];
    for (int a = 0; a < 8; a++)
        rand_angletodir(a, stepX[a], stepY[a]);

    std::vector<POS> queue;
    queue.reserve(1000);
    goal.setDistance(layer, 0);
    queue.push_back(goal);
    for (size_t head = 0; head < queue.size(); head++) {
        POS c = queue[head];
        int d = c.getDistance(layer) + 1;
        for (int a = 0; a < 8; a++) {
            POS n = c.delta(stepX[a], stepY[a]);
            // Invalid squares read as TILE_INVALID, which is not walkable.
            if (!glb_tiledefs[n.tile()].walkable || n.getDistance(layer) >= 0)
                continue;
            n.setDistance(layer, d);
            if (queue.size() == queue.capacity())
                queue.reserve(2 * queue.capacity() + 10);
            queue.push_back(n);
        }
    }
}
