// Distance maps: step counts to a goal square through portals, cached in sixteen layers.
#include "world/map.h"

#include "world/room.h"

#include <algorithm>
#include <vector>

int MAP::lookupDistMap(const POS &goal)
{
    for (int k = 0; k < NUM_DISTMAPS; k++) {
        if (myDistMapKey[k] == goal) {
            myDistMapUse[k] += 1.0;
            return k;
        }
    }
    return -1;
}

int MAP::allocDistMap(const POS &goal)
{
    int layer = -1;
    for (int k = 0; k < NUM_DISTMAPS && layer < 0; k++)
        if (!myDistMapKey[k].valid())
            layer = k;
    if (layer < 0) {
        layer = 0;
        double least = std::min(myDistMapUse[0], 1e32);
        for (int k = 1; k < NUM_DISTMAPS; k++) {
            if (myDistMapUse[k] < least) {
                least = myDistMapUse[k];
                layer = k;
            }
        }
    }
    myDistMapKey[layer] = goal;
    myDistMapKey[layer].setMap(this);
    myDistMapUse[layer] = 1.0;
    clearDistMap(layer);
    return layer;
}

void MAP::clearDistMap(int layer)
{
    for (int i = 0; i < myRooms.entries(); i++)
        myRooms(i)->clearDistMap(layer);
}

void MAP::forgetDistanceMaps()
{
    for (int k = 0; k < NUM_DISTMAPS; k++) {
        myDistMapKey[k] = POS();
        myDistMapUse[k] = 0.0;
    }
}

void MAP::ageDistanceMaps()
{
    for (double &use : myDistMapUse)
        use *= 0.75;
}

int MAP::buildDistMap(const POS &goal)
{
    // Callers pass creatures' squares; a stale one must not take a layer. Layer -1 reads as
    // unreached everywhere.
    if (!goal.valid() || !myHasDistances)
        return -1;
    int layer = lookupDistMap(goal);
    if (layer >= 0)
        return layer;
    layer = allocDistMap(goal);
    // The key is the goal on this map: a position read from a copy must not flood the copy.
    floodDistMap(layer, myDistMapKey[layer]);
    return layer;
}
