// SCRPOS: which square of the level is shown at each screen offset from a viewer.
#pragma once

#include "world/pos.h"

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
    POS lookup(int x, int y) const { return inside(x, y) ? myGrid[index(x, y)] : POS(); }
    // The same for a cell inside the window, and the rooms from there on along its row, for
    // loops over many cells.
    const POS &at(int x, int y) const { return myGrid[index(x, y)]; }
    ROOM *const *roomsFrom(int x, int y) const { return &myRooms[index(x, y)]; }
    // The room of lookup(x, y), null for none; valid while the level's rooms are.
    ROOM *roomAt(int x, int y) const { return inside(x, y) ? myRooms[index(x, y)] : nullptr; }
    // The copy of p's square nearest the centre; x and y are left alone when it is not on screen.
    bool find(const POS &p, int &x, int &y) const;
    // Every cell and its room, row by row from (-halfWidth, -halfHeight), for loops over the whole
    // window.
    const POS *cells() const { return myGrid.get(); }
    ROOM *const *rooms() const { return myRooms.get(); }

  private:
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

    std::unique_ptr<POS[]> myGrid;
    std::unique_ptr<ROOM *[]> myRooms;
    int myHalfWidth;
    int myHalfHeight;
};
