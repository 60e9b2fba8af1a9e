// SCRPOS: which square of the level is shown at each screen offset from a viewer.
#pragma once

#include "world/pos.h"

#include <cstdint>
#include <memory>

class ROOM;

class SCRPOS
{
  public:
    // How cells are reached: over the rooms' arrays, crossing portals through POS::delta only at
    // room edges (the game's), or every cell by POS::delta, the plain walk the other must match.
    enum class WALK { FAST, PLAIN };

    // Walks outward from centre through portals, ring by ring, for the whole window.
    SCRPOS(const POS &centre, int halfWidth, int halfHeight, WALK walk = WALK::FAST);
    SCRPOS(const SCRPOS &) = delete;
    SCRPOS &operator=(const SCRPOS &) = delete;

    int halfWidth() const { return myHalfWidth; }
    int halfHeight() const { return myHalfHeight; }

    // Invalid outside the window.
    POS lookup(int x, int y) const { return inside(x, y) ? cellPos(index(x, y)) : POS(); }
    // The same for a cell inside the window, and the rooms from there on along its row, for
    // loops over many cells.
    POS at(int x, int y) const { return cellPos(index(x, y)); }
    ROOM *const *roomsFrom(int x, int y) const { return &myRooms[index(x, y)]; }
    // The room of lookup(x, y), null for none; valid while the level's rooms are.
    ROOM *roomAt(int x, int y) const { return inside(x, y) ? myRooms[index(x, y)] : nullptr; }
    // The copy of p's square nearest the centre; x and y are left alone when it is not on screen.
    bool find(const POS &p, int &x, int &y) const;

    // For loops over the whole window: cells are numbered row by row from (-halfWidth,
    // -halfHeight). The plain tile is the room's own, before the delusion; TILE_INVALID for a
    // cell with no room or outside its room's grid.
    POS cellPos(int i) const
    {
        const CELL &c = myCells[i];
        return POS(c.roomId, myMap, c.x, c.y, c.angle);
    }
    ROOM *const *rooms() const { return myRooms.get(); }
    const uint8_t *plainTiles() const { return myTiles.get(); }

  private:
    // A square without its level, which is the centre's for every cell.
    struct CELL {
        int32_t roomId, x, y, angle;
    };

    bool inside(int x, int y) const
    {
        return x >= -myHalfWidth && x <= myHalfWidth && y >= -myHalfHeight && y <= myHalfHeight;
    }
    int index(int x, int y) const
    {
        return (x + myHalfWidth) + (y + myHalfHeight) * (2 * myHalfWidth + 1);
    }
    void walkFast();
    void walkPlain();
    void setFrom(int x, int y, int fromX, int fromY, int dx, int dy);
    void set(int i, const POS &p, ROOM *room);
    void set(int i, const POS &p, ROOM *room, TILE_NAMES tile);

    // Every cell is written by the walk, so the arrays start unfilled.
    std::unique_ptr<CELL[]> myCells;
    std::unique_ptr<ROOM *[]> myRooms;
    std::unique_ptr<uint8_t[]> myTiles;
    MAP *myMap;
    int myHalfWidth;
    int myHalfHeight;
};
