// The portal spell on a level built from the shipped rooms: the blue end on a dungeon wall, the
// orange end on a village portal wall, a walk through both ways, and a second cast moving it.
#include "creatures/creature_fixture.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "ui/msg_recorder.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class PortalLevelTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MAP::init(ORC_SOURCE_DIR "/game/rooms");
        rand_setseed(11);
        level = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        level->incRef();
        avatar = level->getAvatar();
    }
    void TearDown() override
    {
        level->decRef();
        MAP::clearFragments();
        resetMana();
    }

    // Casts from dungeon floor squares at the wall beside them until the blue end opens on the
    // struck square, other than avoid; the avatar is left where it cast from, dir the way.
    bool castAtAWall(const POS &avoid, int &dir)
    {
        for (int r = 1; r < level->numRooms(); r++) {
            ROOM *room = level->getRoom(r);
            if (!glb_roomtypedefs[room->getType()].portalwalls)
                continue;
            for (int y = 0; y < room->getHeight(); y++) {
                for (int x = 0; x < room->getWidth(); x++) {
                    POS from = room->buildPos(x, y);
                    if (from.tile() != TILE_FLOOR || from.mob())
                        continue;
                    for (dir = 0; dir < 4; dir++) {
                        POS wall = from.delta4Direction(dir);
                        if (wall.tile() != TILE_WALL || wall == avoid)
                            continue;
                        avatar->move(from, false);
                        avatar->gainMP(50);
                        int dx, dy;
                        rand_getdirection(dir, dx, dy);
                        EXPECT_TRUE(avatar->actionCast(SPELL_PORTAL, dx, dy));
                        if (level->getUserPortal(0) == wall)
                            return true;
                    }
                }
            }
        }
        return false;
    }

    bool step(int dir)
    {
        int dx, dy;
        rand_getdirection(dir, dx, dy);
        return avatar->actionBump(dx, dy);
    }

    MSG_RECORDER messages;
    MAP *level = nullptr;
    MOB *avatar = nullptr;
};

TEST_F(PortalLevelTest, TheBlueEndOnADungeonWallLeadsToTheVillageAndBackAndMovesWhenCastAgain)
{
    int dir;
    ASSERT_TRUE(castAtAWall(POS(), dir));
    POS start = avatar->getPos();
    POS blue = level->getUserPortal(0), orange = level->getUserPortal(1);
    ASSERT_TRUE(orange.valid());
    EXPECT_EQ(orange.roomId(), 0);
    EXPECT_EQ(orange.tile(), TILE_ORANGEPORTAL);
    EXPECT_EQ(blue.tile(), TILE_BLUEPORTAL);

    ASSERT_TRUE(step(dir));
    EXPECT_TRUE(avatar->getPos() == blue);
    ASSERT_TRUE(step(dir));
    EXPECT_TRUE(avatar->getPos() == orange);
    // Back the way it came: into the orange end's wall, out of the blue end.
    ASSERT_TRUE(step((dir + 2) % 4));
    EXPECT_TRUE(avatar->getPos() == blue);
    ASSERT_TRUE(step((dir + 2) % 4));
    EXPECT_TRUE(avatar->getPos() == start);

    int again;
    ASSERT_TRUE(castAtAWall(blue, again));
    EXPECT_FALSE(level->getUserPortal(0) == blue);
    EXPECT_EQ(blue.tile(), TILE_WALL);
    EXPECT_FALSE(blue.flag() & MAPFLAG_PORTAL);
    EXPECT_EQ(level->getUserPortal(1).roomId(), 0);
    ASSERT_TRUE(step(again));
    ASSERT_TRUE(step(again));
    EXPECT_TRUE(avatar->getPos() == level->getUserPortal(1));
}
} // namespace
