// FIRETEX: a shared grid of background colours made by a fire bar, and the fire colour curves.
#pragma once

#include "core/ptrlist.h"
#include "ui/particle.h"

#include <atomic>
#include <memory>

// Heat to colour; the values are fixed, as callers pick a curve by number.
enum FireCurve {
    FIRECURVE_FIRE,
    FIRECURVE_ICE,
    FIRECURVE_GREY,
    FIRECURVE_BLOOD,
    FIRECURVE_MANA,
    FIRECURVE_GOLD,
    FIRECURVE_POISON,
    NUM_FIRECURVES
};

class FIRETEX
{
  public:
    // All black, with no reference yet.
    FIRETEX(int width, int height);
    FIRETEX(const FIRETEX &) = delete;
    FIRETEX &operator=(const FIRETEX &) = delete;

    void incRef();
    // Destroys the texture when the last reference goes.
    void decRef();

    int getWidth() const { return myWidth; }
    int getHeight() const { return myHeight; }
    // R, G, B of texel (x, y).
    const unsigned char *texel(int x, int y) const { return &myData[3 * (x + y * myWidth)]; }

    static void firecurve(FireCurve c, float h, unsigned char *rgb);

    // A bar lit at its far end (right or bottom) for ratio of its length, brightening toward it.
    void buildFromConstant(bool horizontal, float ratio, FireCurve c);
    // Each coin inside the grid colours its cell with a shade of its own.
    void buildFromParticles(const PTRLIST<PARTICLE> &particles, FireCurve c);

    // Sets the background of console cell (x + i, y + j) to texel (i, j).
    void redraw(int x, int y) const;

  private:
    ~FIRETEX() = default;
    void setTexel(int x, int y, const unsigned char *rgb);

    std::atomic<int> myRefs{0};
    int myWidth, myHeight;
    std::unique_ptr<unsigned char[]> myData;
};
