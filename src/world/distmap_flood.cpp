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
// A tile as walkers meet it, by its stored byte.
struct SEEN {
    bool open = false;
    bool walkable = false;
};
using SEEN_TABLE = std::array<SEEN, 256>;

SEEN_TABLE seenTable(bool deludedVillage)
{
    SEEN_TABLE table;
    for (int t = 0; t < NUM_TILES; t++) {
        TILE_NAMES seen = ROOM::seenTile(TILE_NAMES(t), deludedVillage);
        table[size_t(t)] = SEEN{seen != TILE_INVALID, bool(glb_tiledefs[seen].walkable)};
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
    int32_t *distances;
    int width, height;
    const SEEN *seen;
    // Per square, the index in FLOOD::myPortals of the portal leaving from it, or -1.
    int32_t *portalAt;
};

class FLOOD
{
  public:
    FLOOD(MAP &map, int layer);
    void run(const POS &goal);

  private:
    void addRoom(ROOM &room, const SEEN *seen);
    // steps: the unit steps of c's angle, looked up once a square.
    void stepInside(const FLOOD_ROOM &here, const SPOT &c, int d, const STEP *steps);
    void stepNearEdge(const FLOOD_ROOM &here, const SPOT &c, int d, const STEP *steps);
    void stepOver(const FLOOD_ROOM &here, const SPOT &c, const STEP &s, int d, const STEP *steps);
    SPOT straight(const SPOT &p, int a) const;
    SPOT diagonal(const SPOT &c, const STEP &s) const;
    const SEEN &seenAt(const SPOT &p) const;
    void claim(const SPOT &n, int d);
    void push(const SPOT &n);

    MAP &myMap;
    int myLayer;
    SEEN_TABLE myPlain, myVillage;
    std::vector<FLOOD_ROOM> myRooms;
    std::vector<int32_t> myPortalAt;
    std::vector<SPOT> myPortals;
    std::vector<SPOT> myQueue;
};

FLOOD::FLOOD(MAP &map, int layer) : myMap(map), myLayer(layer)
{
    // Read once: only the engine thread, which floods, changes it.
    bool delusion = glbDelusion.load(std::memory_order_relaxed) != 0;
    myPlain = seenTable(false);
    myVillage = seenTable(delusion);
    size_t squares = 0;
    for (int r = 0; r < map.numRooms(); r++)
        squares += size_t(map.getRoom(r)->getWidth() * map.getRoom(r)->getHeight());
    myPortalAt.assign(squares, -1);
    myRooms.reserve(size_t(map.numRooms()));
    for (int r = 0; r < map.numRooms(); r++) {
        ROOM &room = *map.getRoom(r);
        addRoom(room, room.getType() == ROOMTYPE_VILLAGE ? myVillage.data() : myPlain.data());
    }
    // As lists grow; the first reservation holds a small level's flood.
    myQueue.reserve(1000);
}

void FLOOD::addRoom(ROOM &room, const SEEN *seen)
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
    myRooms.push_back(FLOOD_ROOM{&room, room.tileArray(), room.getDistanceLayer(myLayer), w,
                                 room.getHeight(), seen, portalAt});
}

void FLOOD::run(const POS &goal)
{
    goal.setDistance(myLayer, 0);
    myQueue.push_back(SPOT{goal.roomId(), goal.x(), goal.y(), goal.angle()});
    for (size_t head = 0; head < myQueue.size(); head++) {
        SPOT c = myQueue[head];
        const FLOOD_ROOM &here = myRooms[size_t(c.room)];
        int d = here.distances[c.x + c.y * here.width] + 1;
        const STEP *steps = theSteps()[size_t(c.angle)].data();
        if (roomstep_isInner(*here.room, c.x, c.y))
            stepInside(here, c, d, steps);
        else
            stepNearEdge(here, c, d, steps);
    }
}

// The eight neighbours in compass order, when no step can meet a portal or the grid's edge.
void FLOOD::stepInside(const FLOOD_ROOM &here, const SPOT &c, int d, const STEP *steps)
{
    for (int a = 0; a < 8; a++)
        stepOver(here, c, steps[a], d, steps);
}

void FLOOD::stepNearEdge(const FLOOD_ROOM &here, const SPOT &c, int d, const STEP *steps)
{
    for (int a = 0; a < 8; a++) {
        const STEP &s = steps[a];
        if (roomstep_isPlain(*here.room, c.x, c.y, s.x, s.y))
            stepOver(here, c, s, d, steps);
        else
            claim(s.diagonal ? diagonal(c, s) : straight(c, a), d);
    }
}

// One step that stays in the room, by index, with the corner rule of POS::delta.
void FLOOD::stepOver(const FLOOD_ROOM &here, const SPOT &c, const STEP &s, int d,
                     const STEP *steps)
{
    int w = here.width, at = c.x + c.y * w, n = at + s.x + s.y * w;
    const SEEN &tile = here.seen[here.tiles[n]];
    if (!tile.walkable || here.distances[n] >= 0)
        return;
    if (s.diagonal) {
        const STEP &alongX = steps[s.legX];
        const STEP &alongY = steps[s.legY];
        bool openX = here.seen[here.tiles[at + alongX.x + alongX.y * w]].open;
        bool openY = here.seen[here.tiles[at + alongY.x + alongY.y * w]].open;
        if (!roomstep_endsDiagonally(openX, openY, tile.open))
            return;
    }
    here.distances[n] = d;
    push(SPOT{c.room, c.x + s.x, c.y + s.y, c.angle});
}

// p.delta along the straight compass angle a, through a portal on the square stepped onto.
SPOT FLOOD::straight(const SPOT &p, int a) const
{
    if (!seenAt(p).open)
        return p;
    const STEP &s = theSteps()[size_t(p.angle)][size_t(a & 7)];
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
    if (!seenAt(xFirst).open)
        return yFirst;
    if (!seenAt(yFirst).open)
        return xFirst;
    return seenAt(xFirst).walkable ? xFirst : yFirst;
}

const SEEN &FLOOD::seenAt(const SPOT &p) const
{
    static const SEEN none;
    if (p.room < 0 || size_t(p.room) >= myRooms.size())
        return none;
    const FLOOD_ROOM &r = myRooms[size_t(p.room)];
    if (p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height)
        return none;
    return r.seen[r.tiles[p.x + p.y * r.width]];
}

void FLOOD::claim(const SPOT &n, int d)
{
    if (!seenAt(n).walkable)
        return;
    const FLOOD_ROOM &r = myRooms[size_t(n.room)];
    int32_t &distance = r.distances[n.x + n.y * r.width];
    if (distance >= 0)
        return;
    distance = d;
    push(n);
}

void FLOOD::push(const SPOT &n)
{
    if (myQueue.size() == myQueue.capacity())
        myQueue.reserve(2 * myQueue.capacity() + 10);
    myQueue.push_back(n);
}
} // namespace

void MAP::floodDistMap(int layer, const POS &goal)
{
    FLOOD(*this, layer).run(goal);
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
