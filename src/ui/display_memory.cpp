// DISPLAY memory: what the viewer remembers per screen cell, carried along as the view moves.
#include "ui/display.h"

#include "core/rand.h"
#include "world/scrpos.h"

#include <algorithm>

void DISPLAY::clear()
{
    std::fill(myMemoryGlyph.get(), myMemoryGlyph.get() + cells(), uint8_t(' '));
    std::fill(myMemoryPos.get(), myMemoryPos.get() + cells(), POS());
    myPosMap.reset();
}

void DISPLAY::note(int x, int y, uint8_t glyph, const POS &pos)
{
    if (!inside(x, y))
        return;
    myMemoryGlyph[index(x, y)] = glyph;
    myMemoryPos[index(x, y)] = pos;
}

uint8_t DISPLAY::recall(int x, int y) const
{
    return inside(x, y) ? myMemoryGlyph[index(x, y)] : uint8_t(' ');
}

POS DISPLAY::recallPos(int x, int y) const
{
    return inside(x, y) ? myMemoryPos[index(x, y)] : POS();
}

void DISPLAY::scrollMemory(int dx, int dy)
{
    std::unique_ptr<uint8_t[]> glyphs(new uint8_t[size_t(cells())]);
    std::unique_ptr<POS[]> positions(new POS[size_t(cells())]);
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            glyphs[index(x, y)] = recall(x - dx, y - dy);
            positions[index(x, y)] = recallPos(x - dx, y - dy);
        }
    }
    myMemoryGlyph = std::move(glyphs);
    myMemoryPos = std::move(positions);
}

void DISPLAY::rotateMemory(int turns)
{
    turns &= 3;
    if (!turns)
        return;
    std::unique_ptr<uint8_t[]> glyphs(new uint8_t[size_t(cells())]);
    std::unique_ptr<POS[]> positions(new POS[size_t(cells())]);
    int cx = myWidth / 2, cy = myHeight / 2;
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            int u = x - cx, v = y - cy;
            int su = turns == 1 ? v : turns == 2 ? -u : -v;
            int sv = turns == 1 ? -u : turns == 2 ? -v : u;
            glyphs[index(x, y)] = recall(cx + su, cy + sv);
            positions[index(x, y)] = recallPos(cx + su, cy + sv);
        }
    }
    myMemoryGlyph = std::move(glyphs);
    myMemoryPos = std::move(positions);
}

// A remembered neighbour of a seen square must be what either order of the two straight steps
// reaches from it; portals may have changed the picture since it was remembered.
void DISPLAY::forgetUnlessNeighbour(int x, int y, const POS &seen, int sx, int sy)
{
    if (!inside(x, y))
        return;
    POS remembered = myMemoryPos[index(x, y)];
    if (remembered == seen.delta(0, sy).delta(sx, 0) ||
        remembered == seen.delta(sx, 0).delta(0, sy))
        return;
    note(x, y, ' ', POS());
}

void DISPLAY::repairMemory(bool blind)
{
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            if (!inView(x, y, blind))
                continue;
            POS seen = viewPos(x, y);
            for (int angle = 0; angle < 8; angle++) {
                int sx, sy;
                rand_angletodir(angle, sx, sy);
                forgetUnlessNeighbour(x + sx, y + sy, seen, sx, sy);
            }
        }
    }
}
