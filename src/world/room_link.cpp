// Portals: one-way links between room squares, and the linking of room walls.
#include "world/room.h"

#include "core/assert.h"
#include "core/rand.h"
#include "world/fragment.h"
#include "world/map.h"

#include <cstdio>

namespace
{
// Joins rooms by pairs of one-way portals and takes portals away again. link finds a seed square
// on each room's wall, lines up the two runs of proto-portal squares and calls buildPortal for
// each matched pair, which appends one record to each room's list. getPortal tests MAPFLAG_PORTAL
// on the source square before it looks at the list, so a record without its flag is never found.
POS squareOf(const POS &p, int angle)
{
    return POS(p.roomId(), p.map(), p.x(), p.y(), angle);
}
} // namespace

PORTAL *ROOM::getPortal(int x, int y)
{
    // The flag test spares squares without a portal the walk through the list. If records share a
    // source, the first in the list wins.
    if (!(getFlag(x, y) & MAPFLAG_PORTAL))
        return nullptr;
    for (int i = 0; i < myPortals.entries(); i++) {
        PORTAL &p = myPortals(i);
        if (p.mySrc.x() == x && p.mySrc.y() == y)
            return &p;
    }
    return nullptr;
}

const PORTAL *ROOM::getPortal(int x, int y) const
{
    return const_cast<ROOM *>(this)->getPortal(x, y);
}

void ROOM::addPortal(const POS &src, const POS &dst)
{
    myPortals.append(PORTAL{src, dst});
    noteShapeChange();
}

bool ROOM::buildPortal(POS a, int dirA, POS b, int dirB, bool build)
{
    if (!a.valid() || !b.valid())
        return false;
    POS aOut = a.delta4Direction(dirA);
    POS bOut = b.delta4Direction(dirB);
    if (build) {
        aOut.setTile(TILE_PORTALWALL);
        bOut.setTile(TILE_PORTALWALL);
        a.setTile(TILE_FLOOR);
        b.setTile(TILE_FLOOR);
    }
    b.setFlag(MAPFLAG_PORTAL, true);
    aOut.setFlag(MAPFLAG_PORTAL, true);
    a.setFlag(MAPFLAG_PORTAL, true);
    bOut.setFlag(MAPFLAG_PORTAL, true);
    // The source is the square beyond a and the target is b itself, so stepping out of a lands on
    // b. The angle is the turn between the walls: directions 1 and 3 give 1 + 2 - 3 = 0 one way
    // and 3 + 2 - 1 = 4, a full turn, the other; equal directions give 2, a half turn.
    a.room()->addPortal(squareOf(aOut, 0), squareOf(b, dirA + 2 - dirB));
    b.room()->addPortal(squareOf(bOut, 0), squareOf(a, dirB + 2 - dirA));
    return true;
}

POS ROOM::findProtoPortal(int dir) const
{
    return findSeed(dir, false);
}

POS ROOM::findUserProtoPortal(int dir) const
{
    return findSeed(dir, true);
}

POS ROOM::findSeed(int dir, bool user) const
{
    int dx, dy;
    rand_getdirection(dir, dx, dy);
    POS result;
    int k = 1;
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            TILE_NAMES t = getTile(x, y);
            bool seed =
                user ? t == TILE_USERPROTOPORTAL : (t == TILE_PROTOPORTAL || t == TILE_MOUNTAIN);
            // A seed lies on the rim: its outer neighbour is blank or off the grid, as getTile
            // gives TILE_INVALID for both.
            if (!seed || getTile(x + dx, y + dy) != TILE_INVALID || !inside(x - dx, y - dy))
                continue;
            TILE_NAMES inner = getTile(x - dx, y - dy);
            bool open =
                inner == TILE_FLOOR || inner == TILE_GRASS_B || (user && inner == TILE_FOREST);
            if (!open)
                continue;
            // The k-th candidate replaces the choice with chance 1 in k, so one pass picks evenly:
            // of three, the first survives with 1 x 1/2 x 2/3 = 1/3.
            if (!rand_choice(k))
                result = POS(myId, myMap, x, y, 0);
            k++;
        }
    }
    if (result.roomId() < 0)
        reportMissingSeed(dir);
    return result;
}

void ROOM::reportMissingSeed(int dir) const
{
    std::fprintf(stderr,
                 "Failed to locate on map Damn so that is what my fragment was used for!!!\n");
    if (myFragment) {
        std::fprintf(stderr, "%s\n", myFragment->name());
        std::fprintf(stderr, "Direction was %d type is %s\n", dir, glb_roomtypedefs[myType].prefix);
    }
}

namespace
{
bool isProto(const POS &p)
{
    return p.tile() == TILE_PROTOPORTAL;
}

// Counts the run of proto-portal squares from p on in direction dir, p included.
int runLength(POS p, int dir)
{
    int n = 0;
    while (isProto(p)) {
        n++;
        p = p.delta4Direction(dir);
    }
    return n;
}

POS slideToEnd(POS p, int dir)
{
    // A mountain seed is no proto-portal, so it stays put and its run counts as 0.
    if (!isProto(p))
        return p;
    for (POS next = p.delta4Direction(dir); isProto(next); next = next.delta4Direction(dir))
        p = next;
    return p;
}

POS advance(POS p, int dir, int steps)
{
    for (int i = 0; i < steps; i++) {
        p = p.delta4Direction(dir);
        ORC_ASSERT(isProto(p));
    }
    return p;
}

// Pairs the squares beside the opened pair, one by one, while both walls go on.
void pairAlong(POS a, int dirA, int stepA, POS b, int dirB, int stepB)
{
    // Stepping first skips the pair already opened, whose tiles buildPortal has turned to floor.
    a = a.delta4Direction(stepA);
    b = b.delta4Direction(stepB);
    while (isProto(a) && isProto(b)) {
        ROOM::buildPortal(a, dirA, b, dirB, true);
        a = a.delta4Direction(stepA);
        b = b.delta4Direction(stepB);
    }
}
} // namespace

bool ROOM::link(ROOM *a, int dA, ROOM *b, int dB)
{
    POS sa = a->findProtoPortal(dA);
    POS sb = b->findProtoPortal(dB);
    if (!sa.valid() || !sb.valid())
        return false;
    // Direction dA + 1 on room a faces the same way as dB - 1 on room b for a walker crossing.
    sa = slideToEnd(sa, dA + 1);
    sb = slideToEnd(sb, dB - 1);
    // Each run is counted from the end its start was slid to. With runs of 5 and 3, rand_choice(2)
    // moves the longer start by 0 or 1, which leaves at least 4 squares for the 3.
    int na = runLength(sa, dA - 1);
    int nb = runLength(sb, dB + 1);
    // The shorter run is matched against a random window of the longer one.
    if (na > nb)
        sa = advance(sa, dA - 1, rand_choice(na - nb));
    else if (nb > na)
        sb = advance(sb, dB + 1, rand_choice(nb - na));
    buildPortal(sa, dA, sb, dB, true);
    pairAlong(sa, dA, dA + 1, sb, dB, dB - 1);
    pairAlong(sa, dA, dA - 1, sb, dB, dB + 1);
    return true;
}

template <typename KEEP> void ROOM::removePortalsUnless(KEEP keep)
{
    // Going backwards keeps the indices still to be visited right after removeAt.
    for (int i = myPortals.entries() - 1; i >= 0; i--) {
        // A copy, because both ends are still needed once the record is gone from the list.
        PORTAL p = myPortals(i);
        if (keep(p))
            continue;
        myPortals.removeAt(i);
        noteShapeChange();
        p.mySrc.setFlag(MAPFLAG_PORTAL, false);
        p.myDst.setFlag(MAPFLAG_PORTAL, false);
    }
}

void ROOM::removePortal(const POS &dst)
{
    removePortalsUnless([&](const PORTAL &p) { return !(p.myDst == dst); });
}

void ROOM::removeAllPortalsTo(ROOMTYPE_NAMES type)
{
    removePortalsUnless([&](const PORTAL &p) { return p.myDst.roomType() != type; });
}

// Room types are compared, not rooms: a portal to another room of the same type stays.
void ROOM::removeAllForeignPortals()
{
    removePortalsUnless([&](const PORTAL &p) { return p.myDst.roomType() == myType; });
}

void ROOM::removeAllPortals()
{
    myPortals.clear();
    noteShapeChange();
}
