// The deep copy of a level, made after every step for the interface.
#include "world/map.h"

#include "core/arena.h"
#include "creatures/mob.h"
#include "world/room.h"

// Makes one level a deep copy of another. Both copy constructors and the assignment go through
// copyFrom, which drops the target's old rooms and arena, has the source's rooms copied into a new
// arena, and then binds the portal ends and distance keys to the new map. The copy keeps its
// source's id.
MAP::MAP(const MAP &src)
{
    copyFrom(src, COPY_KIND::WHOLE);
}

MAP::MAP(const MAP &src, COPY_KIND kind)
{
    copyFrom(src, kind);
}

MAP &MAP::operator=(const MAP &src)
{
    // copyFrom destroys the target's rooms before it reads the source's, so self-assignment would
    // lose the level.
    if (this != &src)
        copyFrom(src, COPY_KIND::WHOLE);
    return *this;
}

void MAP::copyFrom(const MAP &src, COPY_KIND kind)
{
    if (!src.myHasDistances)
        kind = COPY_KIND::WITHOUT_DISTANCES;
    myHasDistances = kind == COPY_KIND::WHOLE;
    destroyRooms();
    releaseArena();
    for (int k = 0; k < NUM_MOBS; k++)
        myMobKindCount[k] = 0;

    // The rooms with their squares, creatures and items, in one block instead of hundreds.
    size_t bytes = src.myRooms.copyBytes();
    for (int i = 0; i < src.myRooms.entries(); i++)
        bytes += src.myRooms(i)->copyBytes(kind);
    myArena = ARENA::create(bytes);
    ROOM::copyRooms(src.myRooms, myRooms, myArena, this, kind);
    for (int i = 0; i < 2; i++) {
        myUserPortal[i] = src.myUserPortal[i];
        myUserPortal[i].setMap(this);
        myUserPortalDir[i] = src.myUserPortalDir[i];
    }
    for (int i = 0; i < NUM_DISTMAPS; i++) {
        myDistMapKey[i] = myHasDistances ? src.myDistMapKey[i] : POS();
        myDistMapKey[i].setMap(this);
        // Counts fade by a quarter with each whole copy, 4 to 3 to 2.25, so layers no longer asked
        // for become the least used.
        myDistMapUse[i] = myHasDistances ? src.myDistMapUse[i] * 0.75 : 0.0;
    }
    myAvatar = findAvatar();
    myScreenPos.reset();
    mySightRooms = src.mySightRooms;
    mySightRoomsKnown = src.mySightRoomsKnown;
    myId = src.myId;
    myGame = src.myGame;
    myLevel = src.myLevel;
    myDisplay = src.myDisplay;
}
