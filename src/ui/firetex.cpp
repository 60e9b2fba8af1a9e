// Fire textures: colour curves, constant bars and coin pictures, and drawing them as backgrounds.
#include "ui/firetex.h"

#include "core/assert.h"
#include "core/rand.h"
#include "ui/gfxengine.h"

#include <cmath>
#include <cstring>

namespace
{

// The single-precision thirds, widened: the curves' values depend on their rounding.
const double THIRD = double(1.0f / 3.0f);
const double TWO_THIRDS = double(2.0f / 3.0f);

// Cuts off the fraction rather than rounding, so the exact constants matter: FIRE at heat 0.5 has
// green 510 * (0.5 - THIRD), just under 85, which gives 84.
unsigned char channel(double v)
{
    // Written so that a heat that is not a number gives 0 too.
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : (unsigned char)v;
}

void setRGB(unsigned char *rgb, double r, double g, double b)
{
    rgb[0] = channel(r);
    rgb[1] = channel(g);
    rgb[2] = channel(b);
}

// The first lit cell of a bar of that length; a ratio outside 0..1 lights all or nothing.
int firstLit(float ratio, int length)
{
    if (!(ratio > 0))
        return length;
    if (ratio >= 1)
        return 0;
    // Truncation lights a partly covered cell: length 10 at ratio 0.25 gives 7.5, so cells 7, 8
    // and 9 are lit.
    return int(float(length) - ratio * float(length));
}

} // namespace

FIRETEX::FIRETEX(int width, int height)
    : myWidth(width), myHeight(height), myData(new unsigned char[3 * width * height])
{
    ORC_ASSERT(width > 0 && height > 0);
    memset(myData.get(), 0, 3 * size_t(width) * size_t(height));
}

void FIRETEX::incRef()
{
    myRefs.fetch_add(1, std::memory_order_relaxed);
}

void FIRETEX::decRef()
{
    // The count before the subtraction is returned, so 1 marks the last reference. Acquire-release
    // order lets the deleting thread see what other holders wrote before they let go.
    int before = myRefs.fetch_sub(1, std::memory_order_acq_rel);
    ORC_ASSERT(before > 0);
    if (before == 1)
        delete this;
}

void FIRETEX::firecurve(FireCurve c, float heat, unsigned char *rgb)
{
    const double h = heat;
    bool blackAtZero = c == FIRECURVE_BLOOD || c == FIRECURVE_MANA || c == FIRECURVE_POISON;
    // These three have a channel starting at 128, which would show at zero heat. GOLD also starts
    // at 128 but is not cut off, so its heat 0 is 128, 128, 0.
    if (blackAtZero && !(h > 0)) {
        setRGB(rgb, 0, 0, 0);
        return;
    }
    switch (c) {
    case FIRECURVE_FIRE:
        setRGB(rgb, 3 * 255 * h, 2 * 255 * (h - THIRD), 255 * (h - TWO_THIRDS));
        return;
    case FIRECURVE_ICE:
        setRGB(rgb, 255 * (h - TWO_THIRDS), 2 * 255 * (h - THIRD), 3 * 255 * h);
        return;
    case FIRECURVE_GREY:
        setRGB(rgb, 255 * h, 255 * h, 255 * h);
        return;
    case FIRECURVE_BLOOD:
        setRGB(rgb, 256 * h + 128, 2 * 255 * (h - THIRD), 255 * (h - TWO_THIRDS));
        return;
    case FIRECURVE_MANA:
        setRGB(rgb, 255 * (h - TWO_THIRDS), 2 * 255 * (h - THIRD), 256 * h + 128);
        return;
    case FIRECURVE_GOLD:
        setRGB(rgb, 256 * h + 128, 256 * h + 128, 255 * (h - THIRD));
        return;
    case FIRECURVE_POISON:
        setRGB(rgb, 255 * (h - THIRD), 256 * h + 128, 255 * (h - THIRD));
        return;
    case NUM_FIRECURVES:
        break;
    }
    setRGB(rgb, 0, 0, 0);
}

void FIRETEX::setTexel(int x, int y, const unsigned char *rgb)
{
    memcpy(&myData[3 * (x + y * myWidth)], rgb, 3);
}

void FIRETEX::buildFromConstant(bool horizontal, float ratio, FireCurve c)
{
    int length = horizontal ? myWidth : myHeight;
    int lit = firstLit(ratio, length);
    for (int along = 0; along < length; along++) {
        unsigned char rgb[3] = {0, 0, 0};
        // Heat follows the cell's place, not the ratio, so a shrinking bar loses its dark end and
        // the rest keeps its colours. With length 10, cells 7 to 9 get 1.05, 1.2 and 1.35; channel
        // caps what passes 255.
        if (along >= lit)
            firecurve(c, 1.5f * float(along) / float(length), rgb);
        int across = horizontal ? myHeight : myWidth;
        for (int k = 0; k < across; k++) {
            if (horizontal)
                setTexel(along, k, rgb);
            else
                setTexel(k, along, rgb);
        }
    }
}

void FIRETEX::buildFromParticles(const PTRLIST<PARTICLE> &particles, FireCurve c)
{
    memset(myData.get(), 0, 3 * size_t(myWidth) * size_t(myHeight));
    for (int i = 0; i < particles.entries(); i++) {
        const PARTICLE &p = particles(i);
        // Inside once truncated toward zero; the test comes first, as the cast of a far value
        // is undefined.
        if (!(p.x > -1 && p.x < float(myWidth) && p.y > -1 && p.y < float(myHeight)))
            continue;
        int x = int(p.x), y = int(p.y);
        unsigned char rgb[3];
        // The low byte of the hash gives a heat from 0 to 1. It depends on the id alone, so a coin
        // keeps its shade as it moves.
        firecurve(c, float(rand_wanginthash(uint32_t(p.id)) & 255) / 255.0f, rgb);
        // When coins share a cell, the later one in the list wins.
        setTexel(x, y, rgb);
    }
}

// gfx_printback skips cells off the screen, so the grid may hang over an edge; characters and
// foregrounds stay.
void FIRETEX::redraw(int x, int y) const
{
    for (int j = 0; j < myHeight; j++) {
        for (int i = 0; i < myWidth; i++) {
            const unsigned char *rgb = texel(i, j);
            gfx_printback(x + i, y + j, rgb[0], rgb[1], rgb[2]);
        }
    }
}
