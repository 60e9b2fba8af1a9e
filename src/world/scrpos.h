// SCRPOS: which square of the level is shown at each screen offset from a viewer.
#pragma once

#include "world/pos.h"

#include <memory>

class SCRPOS
{
  public:
    // Walks outward from centre through portals, ring by ring, for the whole window.
    SCRPOS(const POS &centre, int halfWidth, int halfHeight);
    SCRPOS(const SCRPOS &) = delete;
    SCRPOS &operator=(const SCRPOS &) = delete;

    int halfWidth() const { return myHalfWidth; }
    int halfHeight() const { return myHalfHeight; }

    // Invalid outside the window.
    POS lookup(int x, int y) const;
    // The copy of p's square nearest the centre; x and y are left alone when it is not on screen.
    bool find(const POS &p, int &x, int &y) const;

  private:
    bool inside(int x, int y) const;
    int index(int x, int y) const
    {
        return (x + myHalfWidth) + (y + myHalfHeight) * (2 * myHalfWidth + 1);
    }
    void setFrom(int x, int y, int fromX, int fromY, int dx, int dy);

    std::unique_ptr<POS[]> myGrid;
    int myHalfWidth;
    int myHalfHeight;
};
