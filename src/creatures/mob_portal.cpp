// MOB: the portal bolt, and whether a struck wall can hold an end of the spell portal pair.
#include "creatures/mob.h"

#include "core/rand.h"
#include "creatures/msg.h"
#include "world/map.h"

namespace
{
bool isWall(TILE_NAMES tile)
{
    return tile == TILE_WALL || tile == TILE_PROTOPORTAL;
}

// Where a bolt in the direction (dx, dy) may also open, after the struck square: along the wall
// first, then one step back toward the caster.
void neighbourOffsets(int dx, int dy, int offsets[4][2])
{
    const int vertical[4][2] = {{1, 0}, {-1, 0}, {1, -dy}, {-1, -dy}};
    const int horizontal[4][2] = {{0, 1}, {0, -1}, {-dx, 1}, {-dx, -1}};
    const int diagonal[4][2] = {{-dx, 0}, {0, -dy}, {0, dy}, {dx, 0}};
    const int(*chosen)[2] = dx == 0 ? vertical : dy == 0 ? horizontal : diagonal;
    for (int k = 0; k < 4; k++) {
        offsets[k][0] = chosen[k][0];
        offsets[k][1] = chosen[k][1];
    }
}
} // namespace

bool MOB::actionPortalFire(int dx, int dy, int which)
{
    if (dx == 0 && dy == 0) {
        msg_format("%S <decide> not to aim at %O.", this, this);
        return false;
    }
    myBoredom = 0;
    myPos.displayBullet(60, dx, dy, '*', which ? ATTR_ORANGE : ATTR_BLUE, false);
    POS struck = myPos.traceBulletPos(60, dx, dy, false, false);
    if (!isWall(struck.tile())) {
        msg_format("The portal dissipates at %O.", nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, glb_tiledefs[struck.tile()].name);
        return false;
    }
    if (!glb_roomtypedefs[struck.roomType()].portalwalls) {
        formatAndReport("The walls of this area seem unable to hold portals.");
        return false;
    }
    if (buildPortalAtLocation(struck, which))
        return true;
    int offsets[4][2];
    neighbourOffsets(dx, dy, offsets);
    for (const int *offset : offsets)
        if (buildPortalAtLocation(struck.delta(offset[0], offset[1]), which))
            return true;
    msg_report("The wall proved too unstable to hold a portal.");
    return false;
}

bool MOB::buildPortalAtLocation(POS p, int which) const
{
    int viewAngle = p.angle();
    p.setAngle(0);
    if (!p.prepSquareForDestruction())
        return false;

    // Exactly one side opens onto floor; the other three are wall.
    int floorDir = -1;
    for (int d = 0; d < 4; d++) {
        TILE_NAMES tile = p.delta4Direction(d).tile();
        if (tile == TILE_FLOOR) {
            if (floorDir >= 0)
                return false;
            floorDir = d;
        } else if (!isWall(tile)) {
            return false;
        }
    }
    if (floorDir < 0)
        return false;

    // The wall must be thick enough behind the opening.
    int back = (floorDir + 2) % 4;
    int bx, by;
    rand_getdirection(back, bx, by);
    POS behind = p.delta(2 * bx, 2 * by);
    const POS far[3] = {behind, behind.delta4Direction((floorDir + 1) % 4),
                        behind.delta4Direction((floorDir + 3) % 4)};
    for (const POS &q : far) {
        TILE_NAMES tile = q.tile();
        if (tile != TILE_INVALID && !isWall(tile))
            return false;
    }
    getMap()->buildUserPortal(p, which, back, viewAngle);
    return true;
}
