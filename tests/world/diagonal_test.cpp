// A diagonal step is the better of its two orders of straight steps, on every square of built
// levels and of a small world with blanks and portals.
#include "sight_fixture.h"

#include "core/rand.h"

namespace
{
// The rule itself: x first unless it ends blank, or is closed while y first ends open.
POS diagonalByRule(const POS &p, int sx, int sy)
{
    POS xFirst = p.delta(sx, 0).delta(0, sy);
    POS yFirst = p.delta(0, sy).delta(sx, 0);
    if (!xFirst.valid())
        return yFirst;
    if (!yFirst.valid())
        return xFirst;
    return glb_tiledefs[xFirst.tile()].walkable ? xFirst : yFirst;
}

void expectDiagonalsFollowTheRule(const MAP &map)
{
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        for (int y = 0; y < room->getHeight(); y++) {
            for (int x = 0; x < room->getWidth(); x++) {
                for (int angle = 0; angle < 4; angle++) {
                    POS p = room->buildPos(x, y).rotate(angle);
                    for (int d = 1; d < 8; d += 2) {
                        int sx, sy;
                        rand_angletodir(d, sx, sy);
                        POS got = p.delta(sx, sy), want = diagonalByRule(p, sx, sy);
                        ASSERT_TRUE(got.roomId() == want.roomId() && got.x() == want.x() &&
                                    got.y() == want.y() && got.angle() == want.angle())
                            << "room " << r << " square " << x << "," << y << " angle " << angle
                            << " diagonal " << d;
                    }
                }
            }
        }
    }
}

TEST_F(TurnWorld, DiagonalsFollowTheRuleBesideBlanksAndPortals)
{
    ROOM *ragged = drawRoom(*map, {"  ### ", " #..# ", "#.&.  ", "#..~# ", " ###  "});
    ragged->setTile(3, 1, TILE_INVALID);
    expectDiagonalsFollowTheRule(*map);
}

TEST(Diagonal, BuiltLevelsFollowTheRule)
{
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
    for (long seed : {3L, 17L}) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        MAP *level = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        level->incRef();
        expectDiagonalsFollowTheRule(*level);
        level->decRef();
    }
    MAP::clearFragments();
}
} // namespace
