// ROOM: squares, distance layers, contents and copying of one room.
#include "world/room.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <algorithm>
#include <cstring>

// Keeps the squares of a room in one block of memory and owns the creatures and items that stand
// on them, deleting both when the room is emptied, assigned over or destroyed. A copy is made in
// two halves, the small objects and the squares; a plain copy does both for one room, while
// copyRooms runs each half over all the rooms in turn. While a map is set, tile changes and
// creatures added or removed are reported to it. A room copied by construction or assignment has
// no map until setMap binds it.
ROOM::ROOM() = default;

ROOM::ROOM(const ROOM &other)
{
    copyFrom(other);
}

ROOM::~ROOM()
{
    deleteContents();
}

ROOM &ROOM::operator=(const ROOM &other)
{
    // Copying empties this room first, so assigning a room to itself would destroy its own source.
    if (this != &other)
        copyFrom(other);
    return *this;
}

void ROOM::copyFrom(const ROOM &other)
{
    deleteContents();
    // The null arena and map give copies outside any arena that are not yet bound to a level.
    copySquares(other, nullptr, COPY_KIND::WHOLE);
    copyContents(other, nullptr, nullptr);
}

void ROOM::copyRooms(const PTRLIST<ROOM *> &src, PTRLIST<ROOM *> &dst, ARENA *arena, MAP *map,
                     COPY_KIND kind)
{
    // Every room's small objects first, the squares after them: the creatures, items and
    // portals of the level then lie together and are bound to the map while hot, and the
    // squares are copied in one run.
    dst.assignCopies(src, arena, [arena, map](const ROOM *from) {
        ROOM *room = new (arena) ROOM;
        room->copyContents(*from, arena, map);
        return room;
    });
    for (int i = 0; i < src.entries(); i++)
        dst(i)->copySquares(*src(i), arena, kind);
}

void ROOM::copySquares(const ROOM &other, ARENA *arena, COPY_KIND kind)
{
    // A source without distances has the shorter store; asking for WHOLE here would make the size
    // difference below wrap around.
    if (!other.hasDistances())
        kind = COPY_KIND::WITHOUT_DISTANCES;
    // For a 3 x 3 room the tiles and flags take 5 ints. Copying a whole room without distances
    // therefore skips the first 9 * NUM_DISTMAPS ints of the source, while two stores of the same
    // kind skip none.
    allocate(other.myWidth, other.myHeight, arena, kind);
    // The tiles and flags end both kinds of store.
    if (myStoreSize)
        std::memcpy(myStore, other.myStore + (other.myStoreSize - myStoreSize),
                    myStoreSize * sizeof(int32_t));
}

void ROOM::copyContents(const ROOM &other, ARENA *arena, MAP *map)
{
    std::memcpy(myColour, other.myColour, sizeof(myColour));
    std::memcpy(myTransform, other.myTransform, sizeof(myTransform));
    myType = other.myType;
    myDepth = other.myDepth;
    // Positions name their room by id, so with the ids kept the copied portals need only the new
    // map.
    myId = other.myId;
    myFragment = other.myFragment;
    myMap = map;
    // With a map, each creature is counted here, so a following setMap with that map would count
    // it twice.
    myMobs.assignCopies(other.myMobs, arena, [arena, map](const MOB *from) {
        MOB *mob = from->copy(arena);
        if (map) {
            mob->setMap(map);
            map->incMobKindCount(mob->getDefinition());
        }
        return mob;
    });
    myItems.assignCopies(other.myItems, arena, [arena, map](const ITEM *from) {
        ITEM *item = from->copy(arena);
        if (map)
            item->setPosMap(map);
        return item;
    });
    myPortals.assignCopies(other.myPortals, arena, [map](PORTAL portal) {
        if (map) {
            portal.mySrc.setMap(map);
            portal.myDst.setMap(map);
        }
        return portal;
    });
}

size_t ROOM::copyBytes(COPY_KIND kind) const
{
    // The same fallback as in copySquares, so the bytes reckoned match the store that the copy
    // allocates.
    if (!hasDistances())
        kind = COPY_KIND::WITHOUT_DISTANCES;
    size_t bytes = ARENA::slotBytes(sizeof(ROOM)) +
                   ARENA::slotBytes(storeSize(myWidth, myHeight, kind) * sizeof(int32_t)) +
                   size_t(myItems.entries()) * ARENA::slotBytes(sizeof(ITEM)) + myMobs.copyBytes() +
                   myItems.copyBytes() + myPortals.copyBytes();
    for (int i = 0; i < myMobs.entries(); i++)
        bytes += myMobs(i)->copyBytes();
    return bytes;
}

void ROOM::setColour(const uint8_t rgb[3])
{
    std::memcpy(myColour, rgb, sizeof(myColour));
}

void ROOM::setTile(int x, int y, TILE_NAMES tile)
{
    // Squares outside the room and unchanged tiles are ignored, so the map hears only of real
    // changes.
    if (!inside(x, y) || myTiles[index(x, y)] == tile)
        return;
    myTiles[index(x, y)] = uint8_t(tile);
    noteShapeChange();
}

void ROOM::noteShapeChange()
{
    if (myMap)
        myMap->noteShapeChange();
}

void ROOM::setAllFlags(MAPFLAG_NAMES flag, bool on)
{
    if (flag & MAPFLAG_PORTAL)
        noteShapeChange();
    for (int i = 0; i < squares(); i++) {
        if (on)
            myFlags[i] |= flag;
        else
            myFlags[i] &= uint8_t(~flag);
    }
}

void ROOM::clearDistMap(int layer)
{
    if (layer < 0 || layer >= NUM_DISTMAPS || !myDistances)
        return;
    // Layers lie one after another: in a 4 x 3 room, layer 2 starts at value 24.
    std::fill_n(myDistances + layer * squares(), squares(), -1);
}

size_t ROOM::storeSize(int w, int h, COPY_KIND kind)
{
    // Counted in ints, with the two bytes per square rounded up: 3 x 3 squares need 18 bytes, so
    // (18 + 3) / 4 = 5 ints.
    size_t n = size_t(w) * size_t(h);
    size_t layers = kind == COPY_KIND::WHOLE ? n * NUM_DISTMAPS : 0;
    return layers + (2 * n + sizeof(int32_t) - 1) / sizeof(int32_t);
}

void ROOM::allocate(int w, int h, ARENA *arena, COPY_KIND kind)
{
    size_t n = size_t(w) * size_t(h);
    size_t size = storeSize(w, h, kind);
    // A block of the right size is reused, but a given arena must supply the store itself.
    if (!myStore || size != myStoreSize || arena) {
        releaseStore();
        myStore = static_cast<int32_t *>(ARENA::allocate(size * sizeof(int32_t), arena));
        myStoreSize = size;
    }
    const bool layers = kind == COPY_KIND::WHOLE;
    myDistances = layers ? myStore : nullptr;
    // The int layers come first to stay aligned; the bytes behind them can start anywhere.
    myTiles = reinterpret_cast<uint8_t *>(myStore + (layers ? n * NUM_DISTMAPS : 0));
    myFlags = myTiles + n;
    myWidth = w;
    myHeight = h;
}

// Resets every square even when the size stays the same; creatures, items and portals are left
// alone.
void ROOM::resize(int w, int h)
{
    allocate(w, h);
    size_t n = size_t(w) * size_t(h);
    // Cleared rather than left undefined, so that copies never read indeterminate memory.
    std::fill_n(myDistances, n * NUM_DISTMAPS, -1);
    std::fill_n(myTiles, n, uint8_t(0));
    std::fill_n(myFlags, n, uint8_t(0));
    // An odd number of squares leaves two padding bytes after the flags, which copySquares copies
    // along with the rest.
    std::fill(myTiles + 2 * n, reinterpret_cast<uint8_t *>(myStore + myStoreSize), uint8_t(0));
}

// Leaves the pointers into the block dangling, so the caller must set or clear them next.
void ROOM::releaseStore()
{
    ARENA::deallocate(myStore, myStoreSize * sizeof(int32_t));
    myStore = nullptr;
    myStoreSize = 0;
}

POS ROOM::buildPos(int x, int y) const
{
    return POS(myId, myMap, x, y, 0);
}

// Passes over swallowed creatures, which getAllMobs does list.
MOB *ROOM::getMob(int x, int y) const
{
    for (int i = 0; i < myMobs.entries(); i++) {
        MOB *mob = myMobs(i);
        if (mob->getPos().x() == x && mob->getPos().y() == y && !mob->isSwallowed())
            return mob;
    }
    return nullptr;
}

ITEM *ROOM::getItem(int x, int y) const
{
    // A corpse is returned only when nothing else lies on the square.
    ITEM *corpse = nullptr;
    for (int i = 0; i < myItems.entries(); i++) {
        ITEM *item = myItems(i);
        if (item->getPos().x() != x || item->getPos().y() != y)
            continue;
        if (item->getDefinition() != ITEM_CORPSE)
            return item;
        corpse = item;
    }
    return corpse;
}

// Appends without clearing, so the result also counts entries the list already held.
int ROOM::getAllMobs(int x, int y, PTRLIST<MOB *> &list) const
{
    for (int i = 0; i < myMobs.entries(); i++)
        if (myMobs(i)->getPos().x() == x && myMobs(i)->getPos().y() == y)
            list.append(myMobs(i));
    return list.entries();
}

int ROOM::getAllItems(int x, int y, PTRLIST<ITEM *> &list) const
{
    for (int i = 0; i < myItems.entries(); i++)
        if (myItems(i)->getPos().x() == x && myItems(i)->getPos().y() == y)
            list.append(myItems(i));
    return list.entries();
}

// Takes over the item and may delete it by merging it into a stack, so the caller must not rely on
// the pointer afterwards.
void ROOM::addItem(int x, int y, ITEM *item)
{
    for (int i = 0; i < myItems.entries(); i++) {
        ITEM *here = myItems(i);
        if (here->getPos().x() == x && here->getPos().y() == y && here->canStackWith(item)) {
            here->combineItem(item);
            // Absorbed: the caller already set its square, which must not lose the stack.
            item->clearAllPos();
            delete item;
            return;
        }
    }
    myItems.append(item);
}

// The coordinates go unused, as lookups read the creature's own position.
void ROOM::addMob(int, int, MOB *mob)
{
    if (myMap)
        myMap->incMobKindCount(mob->getDefinition());
    myMobs.append(mob);
}

template <typename T> static bool removeEvery(PTRLIST<T *> &list, const T *entry)
{
    bool found = false;
    // Backwards, so a removal does not shift entries still to be checked.
    for (int i = list.entries() - 1; i >= 0; i--) {
        if (list(i) == entry) {
            list.removeAt(i);
            found = true;
        }
    }
    return found;
}

void ROOM::removeMob(MOB *mob)
{
    // Counted only when the creature was here, so a second removal cannot skew the count.
    if (removeEvery(myMobs, mob) && myMap)
        myMap->decMobKindCount(mob->getDefinition());
}

// Only unlinks the item; deleting it is left to the caller.
void ROOM::removeItem(ITEM *item)
{
    removeEvery(myItems, item);
}

void ROOM::deleteAllItems()
{
    for (int i = myItems.entries() - 1; i >= 0; i--) {
        myItems(i)->clearAllPos();
        delete myItems(i);
    }
    myItems.clear();
}

void ROOM::deleteContents()
{
    for (int i = myMobs.entries() - 1; i >= 0; i--) {
        myMobs(i)->clearAllPos();
        delete myMobs(i);
    }
    myMobs.clear();
    deleteAllItems();
    myPortals.clear();
    releaseStore();
    // These pointed into the freed block. With the size at zero as well, inside() fails for every
    // square and the accessors never reach them.
    myDistances = nullptr;
    myTiles = nullptr;
    myFlags = nullptr;
    myWidth = 0;
    myHeight = 0;
}

// Adds the creatures to the new map's counts without lowering those of the previous one.
void ROOM::setMap(MAP *map)
{
    myMap = map;
    for (int i = 0; i < myMobs.entries(); i++) {
        myMobs(i)->setMap(map);
        if (map)
            map->incMobKindCount(myMobs(i)->getDefinition());
    }
    for (int i = 0; i < myItems.entries(); i++)
        myItems(i)->setPosMap(map);
    for (int i = 0; i < myPortals.entries(); i++) {
        myPortals(i).mySrc.setMap(map);
        myPortals(i).myDst.setMap(map);
    }
}

int ROOM::getConnectedRooms(PTRLIST<ROOM *> &list) const
{
    for (int i = 0; i < myPortals.entries(); i++) {
        ROOM *dst = myPortals(i).myDst.room();
        if (!dst)
            continue;
        // Checked against the whole list, including rooms the caller put there; a portal within
        // this room lists the room itself.
        bool known = false;
        for (int j = 0; j < list.entries() && !known; j++)
            known = list(j) == dst;
        if (!known)
            list.append(dst);
    }
    return list.entries();
}
