// Portal pairs, the linking of room walls, removals and the spell portal pair.
#include "fixtures/room_fixture.h"

#include "core/rand.h"

namespace
{
int countTile(const ROOM *room, TILE_NAMES tile)
{
    int n = 0;
    for (int y = 0; y < room->getHeight(); y++)
        for (int x = 0; x < room->getWidth(); x++)
            n += room->getTile(x, y) == tile;
    return n;
}

// The '+' seeds fill x = 5, y = 2 to 6 in this drawing and x = 1, y = 2 to 4 in the next. Tests
// below use these coordinates directly, so an added row or column in either drawing shifts their
// expected positions.
const std::vector<std::string> theEastFive = {"       ", " ##### ", " #...+ ", " #...+ ", " #...+ ",
                                              " #...+ ", " #...+ ", " ##### ", "       "};
const std::vector<std::string> theWestThree = {"       ", " ##### ", " +...# ", " +...# ",
                                               " +...# ", " ##### ", "       "};

TEST(RoomLink, FacingWallsPairTheShorterRun)
{
    // Five seeds facing three leave three possible windows, at offsets 0, 1 and 2. Repeating with
    // twenty seeds checks the pairing without tying the test to one window.
    for (long seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        MAP_HOLDER map;
        ROOM *a = drawRoom(*map, theEastFive);
        ROOM *b = drawRoom(*map, theWestThree);
        // Directions are numbered 0 south, 1 east, 2 north and 3 west, so this joins the east wall
        // of a to the west wall of b.
        ASSERT_TRUE(ROOM::link(a, 1, b, 3));
        EXPECT_EQ(a->portals().entries(), 3);
        EXPECT_EQ(b->portals().entries(), 3);
        // The short wall is used up, while the long one keeps 5 - 3 = 2 seeds that are still free
        // for another link.
        EXPECT_EQ(countTile(b, TILE_PROTOPORTAL), 0);
        EXPECT_EQ(countTile(a, TILE_PROTOPORTAL), 2);
        EXPECT_EQ(countTile(a, TILE_PORTALWALL), 3);
        for (int i = 0; i < 3; i++) {
            // Walls that face each other need no turn, so both directions carry angle 0. The
            // destination is the opened door square of the other room, which is why its tile is
            // floor.
            EXPECT_EQ(a->portals()(i).myDst.angle(), 0);
            EXPECT_EQ(b->portals()(i).myDst.angle(), 0);
            EXPECT_EQ(a->portals()(i).myDst.tile(), TILE_FLOOR);
        }
        // The opened squares of the short wall meet a window of the long wall, in the same order.
        int offset = b->buildPos(3, 2).delta(-3, 0).y() - 2;
        // From x = 3, three steps west pass x = 2 and the door at x = 1, then enter the portal
        // square at x = 0 and land on a's door at x = 5. One step back east must return to b's
        // door in the same row.
        for (int y = 2; y <= 4; y++) {
            POS landed = b->buildPos(3, y).delta(-3, 0);
            EXPECT_EQ(landed, a->buildPos(5, y + offset));
            EXPECT_EQ(landed.delta(1, 0), b->buildPos(1, y));
        }
    }
}

TEST(RoomLink, TurningWallsGiveComplementaryRotations)
{
    MAP_HOLDER map;
    ROOM *a = drawRoom(*map, {"       ", " ##### ", " #...# ", " ##+## ", "       "});
    ROOM *b = drawRoom(*map, {"       ", " ##### ", " +...# ", " ##### ", "       "});
    ASSERT_TRUE(ROOM::link(a, 0, b, 3));
    ASSERT_EQ(a->portals().entries(), 1);
    // The two turns add up to 4 quarter turns, so going through and back restores the walker's
    // original frame.
    EXPECT_EQ(a->portals()(0).myDst.angle(), 3);
    EXPECT_EQ(b->portals()(0).myDst.angle(), 1);
    // Walking south out of a, the walker heads east into b.
    POS landed = a->buildPos(3, 2).delta(0, 2);
    EXPECT_EQ(landed, b->buildPos(1, 2));
    EXPECT_EQ(landed.angle(), 3);
    // The walker still steps "south" in its own frame, but at angle 3 that is east in b, from (1,
    // 2) to (2, 2).
    EXPECT_EQ(landed.delta(0, 1), b->buildPos(2, 2));
}

TEST(RoomLink, MountainSeedGivesOnePair)
{
    MAP_HOLDER map;
    // The 'M' at (4, 2) acts as the village's east seed, and the '^' below it does not lengthen
    // the run. One seed against b's three gives one pair and leaves two of b's seeds unused.
    ROOM *village = drawRoom(*map, {"      ", " #### ", " #..M ", " #..^ ", " #### ", "      "},
                             ROOMTYPE_VILLAGE);
    ROOM *b = drawRoom(*map, theWestThree);
    ASSERT_TRUE(ROOM::link(village, 1, b, 3));
    EXPECT_EQ(village->portals().entries(), 1);
    EXPECT_EQ(b->portals().entries(), 1);
    EXPECT_EQ(countTile(b, TILE_PROTOPORTAL), 2);
}

TEST(RoomLink, MissingSeedIsReportedAndSkipped)
{
    MAP_HOLDER map;
    ROOM *a = drawRoom(*map, theEastFive);
    ROOM *b = drawRoom(*map, theWestThree);
    testing::internal::CaptureStderr();
    // Room a has seeds in its east wall but none to the south. The link must fail before it opens
    // anything in b, although b does have seeds on the side asked for.
    bool linked = ROOM::link(a, 0, b, 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(linked);
    EXPECT_EQ(err, "Failed to locate on map Damn so that is what my fragment was used for!!!\n");
    EXPECT_EQ(a->portals().entries(), 0);
    EXPECT_EQ(b->portals().entries(), 0);
}

TEST(RoomLink, RemovalsClearFlagsExceptRemoveAll)
{
    MAP_HOLDER map;
    ROOM *a = drawRoom(*map, theEastFive);
    ROOM *b = drawRoom(*map, theWestThree, ROOMTYPE_FINAL);
    ASSERT_TRUE(ROOM::link(a, 1, b, 3));
    // The source square is copied first, because the portal entry it comes from is gone after the
    // removal.
    POS src = a->portals()(0).mySrc;

    a->removeAllPortals();
    // The flag outlives the portal after removeAllPortals, so a set flag does not prove that a
    // portal exists. The lookup by square gives the real answer, null here.
    EXPECT_TRUE(src.flag() & MAPFLAG_PORTAL);
    EXPECT_EQ(a->getPortal(src.x(), src.y()), nullptr);

    b->removeAllForeignPortals();
    EXPECT_EQ(b->portals().entries(), 0);
    for (int y = 2; y <= 4; y++)
        EXPECT_FALSE(b->buildPos(0, y).flag() & MAPFLAG_PORTAL);
}

TEST(RoomLink, RemoveAllPortalsToKeepsOtherTypes)
{
    MAP_HOLDER map;
    ROOM *a = drawRoom(*map, {"       ", " ##+## ", " +...+ ", " ##### ", "       "});
    ROOM *east = drawRoom(*map, theWestThree, ROOMTYPE_FINAL);
    ROOM *north = drawRoom(*map, {"       ", " ##### ", " #...# ", " ##+## ", "       "});
    ASSERT_TRUE(ROOM::link(a, 1, east, 3));
    ASSERT_TRUE(ROOM::link(a, 2, north, 0));
    // Portals are picked by the type of the room they lead to. The east room is ROOMTYPE_FINAL and
    // loses its link, while the north room keeps the fixture's default type and its link.
    a->removeAllPortalsTo(ROOMTYPE_FINAL);
    ASSERT_EQ(a->portals().entries(), 1);
    EXPECT_EQ(a->portals()(0).myDst.roomId(), north->getId());
}

class UserPortal : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The 'P' seeds at (5, 2) and (3, 4) face east and south. The casts below depend on these
        // being the only directions the village can answer.
        village = drawRoom(*map, {"       ", " ##### ", " #...P ", " #...# ", " ##P## ", "       "},
                           ROOMTYPE_VILLAGE);
        dungeon =
            drawRoom(*map, {"       ", " ##### ", " #...# ", " #...# ", " ##### ", "       "});
    }
    MAP_HOLDER map;
    ROOM *village = nullptr, *dungeon = nullptr;
};

TEST_F(UserPortal, CastPairsBlueWithTheVillage)
{
    map->buildUserPortal(dungeon->buildPos(3, 1), 0, 2, 0);
    EXPECT_EQ(dungeon->getTile(3, 1), TILE_BLUEPORTAL);
    EXPECT_EQ(village->getTile(3, 4), TILE_ORANGEPORTAL);
    // Two steps north go over the blue square (3, 1) to the portal square (3, 0) beyond it, and
    // come out on the orange square.
    EXPECT_EQ(dungeon->buildPos(3, 2).delta(0, -2), village->buildPos(3, 4));
    EXPECT_EQ(village->buildPos(3, 3).delta(0, 2), dungeon->buildPos(3, 1));
}

TEST_F(UserPortal, RecastLeavesNoStaleFlags)
{
    map->buildUserPortal(dungeon->buildPos(3, 1), 0, 2, 0);
    map->buildUserPortal(dungeon->buildPos(1, 2), 0, 3, 0);

    EXPECT_EQ(dungeon->getTile(3, 1), TILE_WALL);
    // The old orange end turns back into a seed, so that a later cast can use it again. The old
    // blue end becomes plain wall.
    EXPECT_EQ(village->getTile(3, 4), TILE_USERPROTOPORTAL);
    // Each old end has two squares to check: the door itself and the square just outside it, where
    // the step through the portal happened.
    const POS oldSquares[] = {dungeon->buildPos(3, 1), dungeon->buildPos(3, 0),
                              village->buildPos(3, 4), village->buildPos(3, 5)};
    for (const POS &p : oldSquares)
        EXPECT_FALSE(p.flag() & MAPFLAG_PORTAL) << p.roomId() << " " << p.x() << "," << p.y();
    EXPECT_EQ(dungeon->portals().entries(), 1);
    EXPECT_EQ(village->portals().entries(), 1);

    EXPECT_EQ(dungeon->buildPos(2, 2).delta(-2, 0), village->buildPos(5, 2));
    EXPECT_EQ(village->buildPos(5, 2).delta(1, 0), dungeon->buildPos(1, 2));
}

TEST_F(UserPortal, InvalidSquareOrMissingSeedChangesNothing)
{
    map->buildUserPortal(POS(), 0, 2, 0);
    EXPECT_FALSE(map->getUserPortal(0).valid());
    EXPECT_FALSE(map->getUserPortal(1).valid());
    // No village seed faces west (direction 3): the orange end stays absent.
    testing::internal::CaptureStderr();
    map->buildUserPortal(dungeon->buildPos(3, 4), 0, 0, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(map->getUserPortal(1).valid());
    // The blue end is still recorded when no orange partner can be placed, so code that reads the
    // pair must test both ends.
    EXPECT_TRUE(map->getUserPortal(0).valid());
}
} // namespace
