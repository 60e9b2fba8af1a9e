// DISPLAY memory: what the viewer remembers per screen cell, carried along as the view moves.
#include "ui/display.h"

#include "core/rand.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <algorithm>

void DISPLAY::clear()
{
    forgetPicture();
    std::fill(myMemoryGlyph.get(), myMemoryGlyph.get() + cells(), uint8_t(' '));
    std::fill(myMemoryPos.get(), myMemoryPos.get() + cells(), POS());
    myPosMap.reset();
}

void DISPLAY::note(int x, int y, uint8_t glyph, const POS &pos)
{
    if (!inside(x, y))
        return;
    forgetPicture();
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
    if (!dx && !dy)
        return;
    forgetPicture();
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
    forgetPicture();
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

namespace
{
// The eight screen steps in angle order, and the same steps in the frame of a square of each
// orientation.
struct STEPS {
    int screen[8][2];
    int local[4][8][2];
    STEPS()
    {
        for (int angle = 0; angle < 8; angle++) {
            rand_angletodir(angle, screen[angle][0], screen[angle][1]);
            for (int turn = 0; turn < 4; turn++) {
                int dx = screen[angle][0], dy = screen[angle][1];
                POS(-1, nullptr, 0, 0, turn).rotateToLocal(dx, dy);
                local[turn][angle][0] = dx;
                local[turn][angle][1] = dy;
            }
        }
    }
};
const STEPS theSteps;
} // namespace

// Inside a room, away from its edges, portals and blank squares, both orders of the two steps
// reach the square diagonally beside, so the neighbours are read off the room's arrays. False
// where a step could leave the room or stop, and the steps must be taken.
bool DISPLAY::repairInsideRoom(int x, int y, const POS &seen)
{
    const ROOM *room = seen.room();
    int sx = seen.x(), sy = seen.y();
    if (!room->inside(sx - 1, sy - 1) || !room->inside(sx + 1, sy + 1))
        return false;
    const int(*local)[2] = theSteps.local[seen.angle() & 3];
    for (int angle = 0; angle < 8; angle++) {
        int nx = sx + local[angle][0], ny = sy + local[angle][1];
        if ((room->getFlag(nx, ny) & MAPFLAG_PORTAL) || room->getSeenTile(nx, ny) == TILE_INVALID)
            return false;
    }
    for (int angle = 0; angle < 8; angle++) {
        int cx = x + theSteps.screen[angle][0], cy = y + theSteps.screen[angle][1];
        if (seenAt(cx, cy))
            continue;
        const POS &remembered = myMemoryPos[index(cx, cy)];
        if (remembered.roomId() != seen.roomId() || remembered.x() != sx + local[angle][0] ||
            remembered.y() != sy + local[angle][1])
            note(cx, cy, ' ', POS());
    }
    return true;
}

// A cell in view is noted afresh when it is drawn, so only the cells out of view keep what the
// repair decides. The plain frame repairs every neighbour all the same.
bool DISPLAY::bordersUnseen(int x, int y) const
{
    const uint8_t *above = &myInView[size_t(x + y * (myWidth + 2))];
    const uint8_t *row = above + myWidth + 2, *below = row + myWidth + 2;
    return !(above[0] & above[1] & above[2] & row[0] & row[2] & below[0] & below[1] & below[2]);
}

void DISPLAY::repairMemory()
{
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            if (!seenAt(x, y))
                continue;
            const POS &seen = seenPos(x, y);
            if (!myPlainFrames && (!bordersUnseen(x, y) || repairInsideRoom(x, y, seen)))
                continue;
            for (int angle = 0; angle < 8; angle++) {
                int sx = theSteps.screen[angle][0], sy = theSteps.screen[angle][1];
                if (myPlainFrames || !inView(x + sx, y + sy))
                    forgetUnlessNeighbour(x + sx, y + sy, seen, sx, sy);
            }
        }
    }
}
