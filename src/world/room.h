// ROOM: one rectangular room of a level: its squares, distance layers, creatures, items and
// portals.
#pragma once

#include "core/arena.h"
#include "core/ptrlist.h"
#include "defs/glbdef.h"
#include "world/copy_kind.h"
#include "world/distmap.h"
#include "world/game_state.h"
#include "world/mapflags.h"
#include "world/portal.h"
#include "world/pos.h"

#include <cstdint>
#include <memory>

class FRAGMENT;
class ITEM;
class MAP;
class MOB;
class SAVE_READER;
class SAVE_WRITER;

class ROOM
{
  public:
    ROOM();
    ROOM(const ROOM &other);
    // Empties this room, then copies the other deeply; the owner calls setMap afterwards.
    ROOM &operator=(const ROOM &other);
    ~ROOM();

    // A room from an arena is deleted as any other.
    static void *operator new(size_t size) { return ARENA::allocate(size, nullptr); }
    static void *operator new(size_t size, ARENA *arena) { return ARENA::allocate(size, arena); }
    static void operator delete(void *room, size_t size) { ARENA::deallocate(room, size); }
    static void operator delete(void *room, ARENA *) { ARENA::deallocate(room, sizeof(ROOM)); }

    int getId() const { return myId; }
    void setId(int id) { myId = id; }
    int getWidth() const { return myWidth; }
    int getHeight() const { return myHeight; }
    MAP *getMap() const { return myMap; }
    ROOMTYPE_NAMES getType() const { return myType; }
    void setType(ROOMTYPE_NAMES type) { myType = type; }
    int getDepth() const { return myDepth; }
    void setDepth(int depth) { myDepth = depth; }
    const FRAGMENT *getFragment() const { return myFragment; }
    void setFragment(const FRAGMENT *fragment) { myFragment = fragment; }
    const uint8_t *getColour() const { return myColour; }
    void setColour(const uint8_t rgb[3]);
    const int32_t *getTransform() const { return myTransform; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < myWidth && y < myHeight; }
    TILE_NAMES getTile(int x, int y) const;
    // The tile as creatures and sight meet it: village tiles change while the delusion holds.
    TILE_NAMES getSeenTile(int x, int y) const;
    // The tile as it is met in a village room under the delusion (deludedVillage) or elsewhere.
    static TILE_NAMES seenTile(TILE_NAMES tile, bool deludedVillage);
    void setTile(int x, int y, TILE_NAMES tile);
    int getFlag(int x, int y) const;
    void setFlag(int x, int y, MAPFLAG_NAMES flag, bool on);
    void setAllFlags(MAPFLAG_NAMES flag, bool on);
    int getDistance(int layer, int x, int y) const;
    void setDistance(int layer, int x, int y, int value);
    void clearDistMap(int layer);
    // Width * height values of one layer, row by row.
    const int32_t *getDistanceLayer(int layer) const { return myDistances + layer * squares(); }
    int32_t *getDistanceLayer(int layer) { return myDistances + layer * squares(); }
    // Width * height bytes, row by row, for loops that step over the squares by index.
    const uint8_t *tileArray() const { return myTiles; }
    const uint8_t *flagArray() const { return myFlags; }
    uint8_t *flagArray() { return myFlags; }

    // room_save.cpp: the room record of the save file, with its items, creatures and portals.
    // A loaded room has no map or fragment; null when the record is damaged.
    void save(SAVE_WRITER &out) const;
    // A little over the bytes save writes, for the writer to reserve.
    size_t saveSizeHint() const;
    static ROOM *load(SAVE_READER &in);

    void resize(int w, int h);
    POS buildPos(int x, int y) const;

    MOB *getMob(int x, int y) const;
    ITEM *getItem(int x, int y) const;
    int getAllMobs(int x, int y, PTRLIST<MOB *> &list) const;
    int getAllItems(int x, int y, PTRLIST<ITEM *> &list) const;
    const PTRLIST<MOB *> &mobs() const { return myMobs; }
    const PTRLIST<ITEM *> &items() const { return myItems; }

    void addItem(int x, int y, ITEM *item);
    void addMob(int x, int y, MOB *mob);
    void removeMob(MOB *mob);
    void removeItem(ITEM *item);
    void deleteAllItems();
    void deleteContents();

    void setMap(MAP *map);
    // Tells the map that a tile, a portal or a portal mark changed, which sight is made of.
    void noteShapeChange();
    // Arena bytes that a copy of this room takes, with its squares, creatures and items.
    size_t copyBytes(COPY_KIND kind = COPY_KIND::WHOLE) const;
    // False for a copy made without them: every distance reads -1 and none can be set.
    bool hasDistances() const { return myDistances != nullptr; }
    // Deep copies of the rooms of src into dst, made in arena (which needs the copyBytes(kind)
    // of each) and bound to map.
    static void copyRooms(const PTRLIST<ROOM *> &src, PTRLIST<ROOM *> &dst, ARENA *arena, MAP *map,
                          COPY_KIND kind);
    int getConnectedRooms(PTRLIST<ROOM *> &list) const;

    POS spiralSearch(const POS &centre, int startRadius, bool needEmpty) const;
    POS getRandomPos(const POS &fallback, int *counter) const;
    POS getRandomTile(TILE_NAMES tile, const POS &fallback, int *counter) const;

    // Portals and links between rooms.
    const PTRLIST<PORTAL> &portals() const { return myPortals; }
    PORTAL *getPortal(int x, int y);
    const PORTAL *getPortal(int x, int y) const;
    static bool buildPortal(POS a, int dirA, POS b, int dirB, bool build);
    static bool link(ROOM *a, int dirA, ROOM *b, int dirB);
    POS findProtoPortal(int dir) const;
    POS findUserProtoPortal(int dir) const;
    void removePortal(const POS &dst);
    void removeAllPortalsTo(ROOMTYPE_NAMES type);
    void removeAllForeignPortals();
    void removeAllPortals();

  private:
    void copyFrom(const ROOM &other);
    void copySquares(const ROOM &other, ARENA *arena, COPY_KIND kind);
    // Everything but the squares; with a map, bound to it as setMap does.
    void copyContents(const ROOM &other, ARENA *arena, MAP *map);
    template <typename QUALIFIES>
    POS randomSquareWhere(const POS &fallback, int *counter, QUALIFIES qualifies) const;

    // Storage for w x h squares, from arena when one is given, left unfilled for a caller that
    // writes every byte.
    void allocate(int w, int h, ARENA *arena = nullptr, COPY_KIND kind = COPY_KIND::WHOLE);
    void releaseStore();
    static size_t storeSize(int w, int h, COPY_KIND kind = COPY_KIND::WHOLE);
    int index(int x, int y) const { return x + y * myWidth; }
    int squares() const { return myWidth * myHeight; }
    void addPortal(const POS &src, const POS &dst);
    POS findSeed(int dir, bool user) const;
    void reportMissingSeed(int dir) const;
    template <typename KEEP> void removePortalsUnless(KEEP keep);

    int32_t myId = -1;
    PTRLIST<MOB *> myMobs;
    PTRLIST<ITEM *> myItems;
    PTRLIST<PORTAL> myPortals;
    int32_t myWidth = 0;
    int32_t myHeight = 0;
    // One block a room, so a copy costs one allocation: the distance layers, then the tiles
    // and flags, which point into it. Freed through ARENA, as it may lie in one.
    int32_t *myStore = nullptr;
    size_t myStoreSize = 0;
    int32_t *myDistances = nullptr;
    uint8_t *myTiles = nullptr;
    uint8_t *myFlags = nullptr;
    MAP *myMap = nullptr;
    int32_t myTransform[4] = {0, 0, 0, 0};
    uint8_t myColour[3] = {64, 64, 64};
    ROOMTYPE_NAMES myType = ROOMTYPE_NAMES(0);
    int32_t myDepth = 0;
    const FRAGMENT *myFragment = nullptr;
};

// Every step through the world asks the square accessors, so they are inline.
inline TILE_NAMES ROOM::getTile(int x, int y) const
{
    if (!inside(x, y))
        return TILE_INVALID;
    return TILE_NAMES(myTiles[index(x, y)]);
}

inline TILE_NAMES ROOM::seenTile(TILE_NAMES tile, bool deludedVillage)
{
    if (tile != TILE_INVALID && deludedVillage) {
        TILE_NAMES deluded = glb_tiledefs[tile].deludedtile;
        if (deluded != TILE_NONE)
            return deluded;
    }
    return tile;
}

inline TILE_NAMES ROOM::getSeenTile(int x, int y) const
{
    TILE_NAMES tile = getTile(x, y);
    return seenTile(tile, myType == ROOMTYPE_VILLAGE && glbDelusion);
}

inline int ROOM::getFlag(int x, int y) const
{
    if (!inside(x, y))
        return 0;
    return myFlags[index(x, y)];
}

inline void ROOM::setFlag(int x, int y, MAPFLAG_NAMES flag, bool on)
{
    if (!inside(x, y))
        return;
    if (flag & MAPFLAG_PORTAL)
        noteShapeChange();
    if (on)
        myFlags[index(x, y)] |= flag;
    else
        myFlags[index(x, y)] &= uint8_t(~flag);
}

inline int ROOM::getDistance(int layer, int x, int y) const
{
    if (!inside(x, y) || layer < 0 || layer >= NUM_DISTMAPS || !myDistances)
        return -1;
    return myDistances[layer * squares() + index(x, y)];
}

inline void ROOM::setDistance(int layer, int x, int y, int value)
{
    if (inside(x, y) && layer >= 0 && layer < NUM_DISTMAPS && myDistances)
        myDistances[layer * squares() + index(x, y)] = value;
}
