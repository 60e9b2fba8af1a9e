// Square searches of a room: the nearest free square in rings, and uniform random squares.
#include "world/room.h"

#include "core/rand.h"

#include <algorithm>

POS ROOM::spiralSearch(const POS &centre, int startRadius, bool needEmpty) const
{
    int cx = centre.x();
    int cy = centre.y();
    int last = std::max(myWidth, myHeight) + 1;
    for (int r = startRadius; r < last; r++) {
        for (int t = -r; t <= r; t++) {
            const int tries[4][2] = {
                {cx + t, cy + r}, {cx + t, cy - r}, {cx + r, cy + t}, {cx - r, cy + t}};
            for (const auto &sq : tries) {
                if (!glb_tiledefs[getSeenTile(sq[0], sq[1])].walkable)
                    continue;
                if (needEmpty && getMob(sq[0], sq[1]))
                    continue;
                return buildPos(sq[0], sq[1]);
            }
        }
    }
    // No square qualifies anywhere in the room.
    return POS();
}

// Reservoir choice over the squares that qualify, row by row; the angle is drawn first.
template <typename QUALIFIES>
POS ROOM::randomSquareWhere(const POS &fallback, int *counter, QUALIFIES qualifies) const
{
    int local = 1;
    int &k = counter ? *counter : local;
    int angle = rand_choice(4);
    POS result = fallback;
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            if (!qualifies(x, y))
                continue;
            if (!rand_choice(k))
                result = POS(myId, myMap, x, y, angle);
            k++;
        }
    }
    return result;
}

POS ROOM::getRandomPos(const POS &fallback, int *counter) const
{
    return randomSquareWhere(fallback, counter, [this](int x, int y) {
        return glb_tiledefs[getSeenTile(x, y)].walkable && !getMob(x, y);
    });
}

POS ROOM::getRandomTile(TILE_NAMES tile, const POS &fallback, int *counter) const
{
    return randomSquareWhere(fallback, counter,
                             [this, tile](int x, int y) { return getSeenTile(x, y) == tile; });
}
