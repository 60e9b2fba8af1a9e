// MAP: reference counting, the empty level, destruction and the level-wide searches.
#include "world/map.h"

#include "core/arena.h"
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/room.h"

// Manages a level's lifetime and answers questions about the level as a whole. Ids come from one
// process-wide counter, and references are counted atomically until the last decRef runs the
// destructor. The searches walk the rooms in list order and then the creatures of each room, while
// the orc count adds up per-kind counters instead. Creatures handed to addDeadMob wait in a list
// of their own until reapMobs deletes them.
std::atomic<int> glbMapId{0};

MAP::MAP()
{
    initEmpty();
}

void MAP::initEmpty()
{
    // fetch_add returns the value from before the addition, so the first level gets id 1, not 0.
    myId = glbMapId.fetch_add(1, std::memory_order_relaxed) + 1;
}

MAP::~MAP()
{
    // The arena must go last: a copy's rooms and creatures lie inside it, so the deletes need its
    // memory still there.
    reapMobs();
    destroyRooms();
    releaseArena();
}

void MAP::releaseArena()
{
    if (myArena)
        myArena->release();
    myArena = nullptr;
}

void MAP::incRef()
{
    myRefCount.fetch_add(1, std::memory_order_relaxed);
}

void MAP::decRef()
{
    // Release/acquire so that the deleting thread sees every write made by earlier holders.
    if (myRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0)
        delete this;
}

void MAP::addRoom(std::unique_ptr<ROOM> room)
{
    // The id is taken before the append, while the count still equals the room's future index:
    // with 3 rooms in the list, the new one gets id 3.
    room->setId(myRooms.entries());
    ROOM *raw = room.release();
    myRooms.append(raw);
    raw->setMap(this);
    noteShapeChange();
}

void MAP::destroyRooms()
{
    for (int i = myRooms.entries() - 1; i >= 0; i--)
        delete myRooms(i);
    myRooms.clear();
    myScreenPos.reset();
    myAvatar = nullptr;
}

void MAP::deleteContents()
{
    destroyRooms();
}

int MAP::getAllMobs(PTRLIST<MOB *> &list) const
{
    for (int i = 0; i < myRooms.entries(); i++) {
        const PTRLIST<MOB *> &mobs = myRooms(i)->mobs();
        for (int j = 0; j < mobs.entries(); j++)
            list.append(mobs(j));
    }
    // The list is appended to, not cleared, so entries the caller already had count too: 2 of them
    // plus 5 creatures give 7.
    return list.entries();
}

int MAP::getAllMobsOfType(PTRLIST<MOB *> &list, MOB_NAMES kind) const
{
    for (int i = 0; i < myRooms.entries(); i++) {
        const PTRLIST<MOB *> &mobs = myRooms(i)->mobs();
        for (int j = 0; j < mobs.entries(); j++)
            if (mobs(j)->getDefinition() == kind)
                list.append(mobs(j));
    }
    return list.entries();
}

int MAP::getNumOrcs() const
{
    if (glbFinalPax)
        return 0;
    // The interface asks every frame; the kind counts hold what a walk over the rooms finds.
    int orcs = 0;
    for (int kind = 0; kind < NUM_MOBS; kind++)
        if (glb_mobdefs[kind].deludedorc)
            orcs += myMobKindCount[kind];
    return orcs;
}

MOB *MAP::findMob(int uid) const
{
    for (int i = 0; i < myRooms.entries(); i++) {
        const PTRLIST<MOB *> &mobs = myRooms(i)->mobs();
        for (int j = 0; j < mobs.entries(); j++)
            if (mobs(j)->getUID() == uid)
                return mobs(j);
    }
    return nullptr;
}

MOB *MAP::findAvatar() const
{
    for (int i = 0; i < myRooms.entries(); i++) {
        const PTRLIST<MOB *> &mobs = myRooms(i)->mobs();
        for (int j = 0; j < mobs.entries(); j++)
            if (mobs(j)->getDefinition() == MOB_AVATAR)
                return mobs(j);
    }
    return nullptr;
}

POS MAP::getRandomTile(TILE_NAMES tile) const
{
    // One counter across all rooms makes the choice uniform over the whole map.
    int counter = 1;
    POS result;
    for (int i = 0; i < myRooms.entries(); i++)
        result = myRooms(i)->getRandomTile(tile, result, &counter);
    return result;
}

void MAP::addDeadMob(MOB *mob)
{
    if (mob)
        myDeadMobs.append(mob);
}

void MAP::reapMobs()
{
    for (int i = 0; i < myDeadMobs.entries(); i++)
        delete myDeadMobs(i);
    myDeadMobs.clear();
}

void MAP::setAllFlags(MAPFLAG_NAMES flag, bool on)
{
    for (int i = 0; i < myRooms.entries(); i++)
        myRooms(i)->setAllFlags(flag, on);
}
