// MAP: one level: its rooms, avatar, spell portal pair, distance-map cache and queued moves.
#pragma once

#include "core/ptrlist.h"
#include "defs/glbdef.h"
#include "world/copy_kind.h"
#include "world/distmap.h"
#include "world/game_state.h"
#include "world/mapflags.h"
#include "world/pos.h"
#include "world/save_file.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ARENA;
class DISPLAY;
class FRAGMENT;
class MOB;
class MOB_TURN;
class ROOM;
class SAVE_READER;
class SCRPOS;

// A creature step waiting for the simultaneous resolution of all moves.
struct MOBDELAY {
    MOB *myMob = nullptr;
    int32_t myStepX = 0;
    int32_t myStepY = 0;
};

// Counts level instances; a built or loaded level takes the next value.
extern std::atomic<int> glbMapId;

class MAP
{
  public:
    // An empty level with a new id: no rooms, no avatar.
    MAP();
    // Builds a complete new level; the fragments must have been loaded (init). On bad data
    // (a room type without fragments, a village without a free square) the level is left
    // unfinished, without the avatar, and buildFault() says why.
    MAP(int level, MOB *avatar, DISPLAY *display);
    // The deep copy: shares nothing with src but the display.
    MAP(const MAP &src);
    // The copy the interface is given: without the distance layers, on which it floods nothing.
    MAP(const MAP &src, COPY_KIND kind);
    MAP &operator=(const MAP &src);
    ~MAP();

    // A new map starts at 0 references; its creator gives it the first.
    void incRef();
    // The holder that drops the last reference destroys the map.
    void decRef();
    int refCount() const { return myRefCount.load(std::memory_order_acquire); }
    // Levels alive in the process, however made: what shows that every copy is freed.
    static int liveCount() { return LIVE_COUNT::theCount.load(std::memory_order_acquire); }

    int getId() const { return myId; }
    // The game as it stood when this copy was published; a copy takes its source's.
    const GAME_STATE &game() const { return myGame; }
    void setGame(const GAME_STATE &game) { myGame = game; }
    int getLevel() const { return myLevel; }
    MOB *getAvatar() const { return myAvatar; }
    void setAvatar(MOB *avatar) { myAvatar = avatar; }
    DISPLAY *getDisplay() const { return myDisplay; }
    // Empty unless the build stopped on bad data; such a level is never played.
    const std::string &buildFault() const { return myBuildFault; }
    void setDisplay(DISPLAY *display) { myDisplay = display; }
    SCRPOS *getScreenPos() const { return myScreenPos.get(); }

    int numRooms() const { return myRooms.entries(); }
    // Null for an id outside the room list; inline, as every step through the world asks it.
    ROOM *getRoom(int id) const
    {
        if (id < 0 || id >= myRooms.entries())
            return nullptr;
        return myRooms(id);
    }
    // Appends a room built for this map; its id becomes its index.
    void addRoom(std::unique_ptr<ROOM> room);

    void deleteContents();

    int getAllMobs(PTRLIST<MOB *> &list) const;
    int getAllMobsOfType(PTRLIST<MOB *> &list, MOB_NAMES kind) const;
    int getNumOrcs() const;
    MOB *findMob(int uid) const;
    MOB *findAvatar() const;
    POS getRandomTile(TILE_NAMES tile) const;
    void addDeadMob(MOB *mob);
    void reapMobs();
    int numDeadMobs() const { return myDeadMobs.entries(); }
    void setAllFlags(MAPFLAG_NAMES flag, bool on);
    void triggerFinalCollapse();
    // Queues the step for the simultaneous moves while they are being gathered; refused (false)
    // at any other time.
    bool requestDelayedMove(MOB *mob, int dx, int dy);
    // map_moves.cpp: one turn of every creature but the avatar, their steps resolved together,
    // then the dead of the turn destroyed. The plain form asks each creature's AI.
    void doMoveNPC();
    void doMoveNPC(MOB_TURN &turn);
    bool allowsDelay() const { return myAllowDelay; }

    // Kept by every room entry and exit of a creature.
    int getMobKindCount(MOB_NAMES kind) const { return myMobKindCount[kind]; }
    void incMobKindCount(MOB_NAMES kind) { myMobKindCount[kind]++; }
    void decMobKindCount(MOB_NAMES kind) { myMobKindCount[kind]--; }

    // Recomputes the screen map around the avatar, the sight and screen flags and glbMobsInFOV.
    // The screen map and the library's field of view are kept when nothing they are made of
    // changed since the last rebuild (the viewpoint, the delusion, the level's shape).
    void rebuildFOV();
    // Called on every change of a tile, a portal or the rooms.
    void noteShapeChange() { myShapeVersion++; }
    // Both squares on the current screen map: the delta that a.delta() takes from a to b.
    bool computeDelta(const POS &a, const POS &b, int &dx, int &dy) const;

    // The spell portal pair: end 0 blue, end 1 orange (in the village).
    void buildUserPortal(POS pos, int which, int dir, int viewAngle);
    void buildReflexivePortal(POS pos, int angle);
    POS getUserPortal(int which) const { return myUserPortal[which]; }
    int getUserPortalDir(int which) const { return myUserPortalDir[which]; }

    // The layer of every room holding step counts to goal, flooded on a cache miss; -1 for an
    // invalid goal.
    // -1, unreached everywhere, on a copy made without distances.
    int buildDistMap(const POS &goal);
    // What a copy does to the cache's use counts, for the level the engine goes on with.
    void ageDistanceMaps();
    // The cached layer for goal (its use counted), or -1.
    int lookupDistMap(const POS &goal);
    // Takes a free layer, else the least used one, for goal, and clears it.
    int allocDistMap(const POS &goal);
    void clearDistMap(int layer);
    // Drops every cached layer: called whenever the level's shape changes (walls opened or
    // closed, portals moved), as the cached floods no longer hold then.
    void forgetDistanceMaps();
    // distmap_flood.cpp: the flood of buildDistMap square by square through POS::delta, slow;
    // kept as the reference that the flood over room arrays must equal.
    void floodDistMapByDelta(int layer, const POS &goal);
    // The same flood into arrays of the caller's, for a reader of a copy without layers:
    // layers[r] holds room r's width * height distances, each -1 beforehand.
    void floodInto(const POS &goal, int32_t *const *layers) const;
    POS getDistMapKey(int layer) const { return myDistMapKey[layer]; }
    double getDistMapUse(int layer) const { return myDistMapUse[layer]; }

    // map_save.cpp: the saved game, "orc.sav" in the working directory.
    static const char *const SAVE_FILE;
    // The whole file as it is written, with the calling thread's game or the one given.
    std::string saveBytes() const { return saveBytes(glb_game()); }
    std::string saveBytes(const GAME_STATE &game) const;
    // False, with one line on standard error and its reason in why, when it could not be
    // written; the previous save is then left as it was.
    [[nodiscard]] bool save(const char *path = SAVE_FILE, FILE_OPS &ops = FILE_OPS::system(),
                            std::string *why = nullptr) const;
    // The saved level, consumed: the file is removed once read. Null for none, and for one that
    // could not be loaded (damaged, unreadable, not a regular file, too large), which is moved
    // to path + ".damaged" or the next free name (said on standard error once moved); refused
    // then tells what became of it.
    static MAP *load(const char *path = SAVE_FILE, SAVE_REFUSAL *refused = nullptr);
    // The level the bytes hold; null when they are damaged (why names the first fault), and
    // then no game-wide state was touched. The caller takes the first reference.
    static MAP *loadFromBytes(const uint8_t *data, size_t size, const char **why = nullptr);
    static MAP *loadFromBytes(const std::string &bytes, const char **why = nullptr);

    // The fragments of every room type, loaded once at start-up from the shipped "rooms".
    static void init();
    // The same from another folder, in place of any loaded before; ends the program on bad or
    // missing fragments.
    static void init(const char *dir);
    // Frees the loaded fragments (tests load several folders in turn).
    static void clearFragments();
    static const PTRLIST<FRAGMENT *> &fragments(ROOMTYPE_NAMES type);

    void buildSquare(ROOMTYPE_NAMES type, ROOM *prev, int prevDir, ROOM *&exitRoom, int &exitDir,
                     int w, int h);

  private:
    void initEmpty();
    void copyFrom(const MAP &src, COPY_KIND kind);
    void destroyRooms();
    void releaseArena();
    // The sight flags of the rooms the last sight marked, and then the list of them.
    void clearSightMarks();
    void clearSightFlags();
    // Names the first room type a level needs of which no fragment was loaded; empty if none.
    static std::string missingFragments();
    ROOM *buildRandomRoom(ROOMTYPE_NAMES type);
    void placeGuaranteedItems(ROOMTYPE_NAMES type, const PTRLIST<ROOM *> &block);
    // False, with the build fault set, when the village has no free square for it.
    bool placeAvatar(MOB *avatar);
    void resetLevelState();
    void floodDistMap(int layer, const POS &goal);
    bool loadRooms(SAVE_READER &in);
    bool checkLoadedPositions(SAVE_READER &in) const;
    bool knownSquare(const POS &pos) const;
    void bindLoadedLevel();

    static PTRLIST<FRAGMENT *> theFragRooms[NUM_ROOMTYPES];

    // Counts itself in and out with the map, whichever constructor made it.
    struct LIVE_COUNT {
        LIVE_COUNT() { theCount.fetch_add(1, std::memory_order_acq_rel); }
        LIVE_COUNT(const LIVE_COUNT &) : LIVE_COUNT() {}
        LIVE_COUNT &operator=(const LIVE_COUNT &) { return *this; }
        ~LIVE_COUNT() { theCount.fetch_sub(1, std::memory_order_acq_rel); }
        static inline std::atomic<int> theCount{0};
    };
    LIVE_COUNT myLiveCount;
    std::atomic<int32_t> myRefCount{0};
    int32_t myId = 0;
    GAME_STATE myGame;
    int32_t myLevel = 0;
    std::string myBuildFault;
    POS myDistMapKey[NUM_DISTMAPS];
    double myDistMapUse[NUM_DISTMAPS] = {};
    bool myHasDistances = true;
    POS myUserPortal[2];
    int32_t myUserPortalDir[2] = {0, 0};
    PTRLIST<ROOM *> myRooms;
    // A copy's rooms with their squares and lists, creatures and items, in one block; null for
    // a built or loaded level.
    ARENA *myArena = nullptr;
    PTRLIST<MOB *> myDeadMobs;
    MOB *myAvatar = nullptr;
    // Built by the field-of-view update, which supplies its deleter.
    std::shared_ptr<SCRPOS> myScreenPos;
    // Rooms the last sight marked, so the next clears only those; until a sight has run here
    // (a new or loaded level), any room may hold marks.
    std::vector<int32_t> mySightRooms;
    bool mySightRoomsKnown = false;
    uint64_t myShapeVersion = 0;
    // What the screen map was built from, and the number of the field of view computed on it
    // (0: none), which the thread's sight grid must still hold for the two to be kept.
    POS mySightViewpoint;
    bool mySightDeluded = false;
    uint64_t mySightShape = 0;
    uint64_t mySightNumber = 0;
    DISPLAY *myDisplay = nullptr;
    bool myAllowDelay = false;
    PTRLIST<MOBDELAY> myDelayedMoves;
    int32_t myMobKindCount[NUM_MOBS] = {};
};
