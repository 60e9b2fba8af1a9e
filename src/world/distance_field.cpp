// DISTANCE_FIELD: the level's flood into arrays of its own.
#include "world/distance_field.h"

#include "world/map.h"
#include "world/room.h"

// Lays the rooms' distances end to end in one array, each span starting where the one before ends,
// has the map flood into them, and looks squares up by room and coordinates.
void DISTANCE_FIELD::flood(const MAP &map, const POS &goal)
{
    myRooms.clear();
    size_t squares = 0;
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM &room = *map.getRoom(r);
        myRooms.push_back(ROOM_SPAN{squares, room.getWidth(), room.getHeight()});
        squares += size_t(room.getWidth() * room.getHeight());
    }
    // The flood needs -1 everywhere beforehand, and the layer pointers may be taken only once the
    // array has its final size.
    myDistances.assign(squares, -1);
    myLayers.clear();
    for (const ROOM_SPAN &span : myRooms)
        myLayers.push_back(myDistances.data() + span.start);
    myGoal = goal;
    map.floodInto(goal, myLayers.data());
}

int DISTANCE_FIELD::at(int room, int x, int y) const
{
    if (room < 0 || size_t(room) >= myRooms.size())
        return -1;
    const ROOM_SPAN &span = myRooms[size_t(room)];
    if (x < 0 || y < 0 || x >= span.width || y >= span.height)
        return -1;
    return myDistances[span.start + size_t(x + y * span.width)];
}
