// DISTANCE_FIELD: the steps from every square of a level to one goal, kept by its reader.
#pragma once

#include "world/pos.h"

#include <cstdint>
#include <vector>

class MAP;

// A distance map held outside the level, so that the interface side can plan on a published
// copy, which carries no distance layers and is never changed.
class DISTANCE_FIELD
{
  public:
    // Floods map from goal, which must be a square of it, through its portals.
    void flood(const MAP &map, const POS &goal);
    // Steps to the goal; -1 for a square the flood did not reach or one of no room.
    int at(const POS &p) const { return at(p.roomId(), p.x(), p.y()); }
    int at(int room, int x, int y) const;
    const POS &goal() const { return myGoal; }

  private:
    struct ROOM_SPAN {
        size_t start;
        int width, height;
    };
    std::vector<int32_t> myDistances;
    std::vector<ROOM_SPAN> myRooms;
    std::vector<int32_t *> myLayers;
    POS myGoal;
};
