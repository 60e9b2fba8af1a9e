// SCRPOS: building the screen map by walking outward from the viewer, and searching it.
#include "world/scrpos.h"

#include <algorithm>

namespace
{
int sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

SCRPOS::SCRPOS(const POS &centre, int halfWidth, int halfHeight)
    : myHalfWidth(std::max(halfWidth, 0)), myHalfHeight(std::max(halfHeight, 0))
{
    myGrid.reset(new POS[size_t(2 * myHalfWidth + 1) * size_t(2 * myHalfHeight + 1)]);
    myGrid[index(0, 0)] = centre;
    int rings = std::max(myHalfWidth, myHalfHeight);
    // Each cell steps from its neighbour one ring in, so a cell is reached by straight steps along
    // the dominant axis followed by diagonal ones, each crossing any portal it meets.
    for (int i = 1; i <= rings; i++) {
        for (int k = -i; k <= i; k++) {
            int s = sign(k);
            setFrom(i, k, i - 1, k - s, 1, s);
            setFrom(-i, k, -(i - 1), k - s, -1, s);
            setFrom(k, i, k - s, i - 1, s, 1);
            setFrom(k, -i, k - s, -(i - 1), s, -1);
        }
    }
}

bool SCRPOS::inside(int x, int y) const
{
    return x >= -myHalfWidth && x <= myHalfWidth && y >= -myHalfHeight && y <= myHalfHeight;
}

void SCRPOS::setFrom(int x, int y, int fromX, int fromY, int dx, int dy)
{
    if (!inside(x, y))
        return;
    myGrid[index(x, y)] = lookup(fromX, fromY).delta(dx, dy);
}

POS SCRPOS::lookup(int x, int y) const
{
    if (!inside(x, y))
        return POS();
    return myGrid[index(x, y)];
}

bool SCRPOS::find(const POS &p, int &x, int &y) const
{
    // An invalid position is nowhere on screen, even though blank cells carry coordinates.
    if (p.roomId() < 0)
        return false;
    auto matches = [&](int cx, int cy) {
        if (!inside(cx, cy) || myGrid[index(cx, cy)] != p)
            return false;
        x = cx;
        y = cy;
        return true;
    };
    int rings = std::max(myHalfWidth, myHalfHeight);
    for (int i = 0; i <= rings; i++)
        for (int k = -i; k <= i; k++)
            if (matches(i, k) || matches(-i, k) || matches(k, i) || matches(k, -i))
                return true;
    return false;
}
