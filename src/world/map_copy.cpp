// The deep copy of a level, made after every step for the interface.
#include "world/map.h"

#include "creatures/mob.h"
#include "world/room.h"

MAP::MAP(const MAP &src)
{
    copyFrom(src);
}

MAP &MAP::operator=(const MAP &src)
{
    if (this != &src)
        copyFrom(src);
    return *this;
}

void MAP::copyFrom(const MAP &src)
{
    destroyRooms();
    for (int k = 0; k < NUM_MOBS; k++)
        myMobKindCount[k] = 0;

    for (int i = 0; i < src.myRooms.entries(); i++) {
        ROOM *room = new ROOM(*src.myRooms(i));
        myRooms.append(room);
        room->setMap(this);
    }
    for (int i = 0; i < 2; i++) {
        myUserPortal[i] = src.myUserPortal[i];
        myUserPortal[i].setMap(this);
        myUserPortalDir[i] = src.myUserPortalDir[i];
    }
    for (int i = 0; i < 16; i++) {
        myDistMapKey[i] = src.myDistMapKey[i];
        myDistMapKey[i].setMap(this);
        myDistMapUse[i] = src.myDistMapUse[i] * 0.75;
    }
    myAvatar = findAvatar();
    myScreenPos.reset();
    mySightRooms = src.mySightRooms;
    mySightRoomsKnown = src.mySightRoomsKnown;
    myId = src.myId;
    myLevel = src.myLevel;
    myDisplay = src.myDisplay;
}
