// Missile flights: square by square through portals until a creature or a closed square.
#include "world/pos.h"

namespace
{
// Three walks repeat delta from this square and differ in their result: the creature met, the
// square where the flight ends, or a symbol posted on each open square passed. The starting square
// is not tested for being walkable.
bool walkable(const POS &p)
{
    return glb_tiledefs[p.tile()].walkable;
}
} // namespace

MOB *POS::traceBullet(int range, int dx, int dy, int *rangeLeft) const
{
    if (rangeLeft)
        *rangeLeft = 0;
    if (dx == 0 && dy == 0)
        return mob();
    POS p = *this;
    while (range > 0) {
        p = p.delta(dx, dy);
        // The square just entered is already paid for: with range 5, a creature on the second
        // square leaves 3.
        range--;
        // Creatures are looked for before the tile, so one on a closed square is still hit.
        if (MOB *hit = p.mob()) {
            if (rangeLeft)
                *rangeLeft = range;
            return hit;
        }
        if (!walkable(p))
            break;
    }
    return nullptr;
}

POS POS::traceBulletPos(int range, int dx, int dy, bool stopBefore, bool stopAtMob) const
{
    if (dx == 0 && dy == 0)
        return *this;
    POS p = *this, last = *this;
    for (int i = 0; i < range; i++) {
        p = p.delta(dx, dy);
        if (stopAtMob && p.mob())
            return p;
        // If the first square is closed, last is still the starting square.
        if (!walkable(p))
            return stopBefore ? last : p;
        last = p;
    }
    return p;
}

void POS::displayBullet(int range, int dx, int dy, uint8_t symbol, ATTR_NAMES attr,
                        bool stopAtMob) const
{
    if (dx == 0 && dy == 0)
        return;
    POS p = delta(dx, dy);
    for (int i = 0; i < range; i++) {
        if (!p.valid() || !walkable(p) || (stopAtMob && p.mob()))
            return;
        p.postEvent(EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_SYMBOL), symbol, attr);
        p = p.delta(dx, dy);
    }
}
