// The world view drawn into the real console: memory through steps, portals and levels; blindness.
#include "display_fixture.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/scrpos.h"

namespace
{
// Draws frames of small maps around a chosen centre and checks the glyphs and colours that reach
// the console, along with what the view remembers. Several cases draw a first frame with every
// square in sight, then withdraw sight, so that what still shows has come from memory. The hall's
// middle floor square, (4, 3), is drawn on cell (40, 20), so room square (x, y) lands on (36 + x,
// 17 + y).
const std::vector<std::string> theHall = {"         ", " ####### ", " #.....# ", " #.....# ",
                                          " #.....# ", " ####### ", "         "};

TEST_F(DisplayTest, OneStepEastScrollsTheMemoryOneCellWest)
{
    ROOM *hall = drawRoom(*map, theHall);
    POS centre = hall->buildPos(4, 3);
    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(centre, false);
    EXPECT_EQ(cellText(36, 18, 9), " ####### ");
    EXPECT_EQ(cellText(36, 20, 9), " #.....# ");
    EXPECT_EQ(display.lookup(40, 20), centre);

    // With sight withdrawn, the second frame has only memory to draw from. The centre is now room
    // column 5, so the west wall moves from screen column 37 to 36.
    map->setAllFlags(MAPFLAG_FOV, false);
    POS east = centre.delta(1, 0);
    display.display(east, false);
    EXPECT_EQ(cellText(35, 18, 9), " ####### ");
    EXPECT_EQ(cellText(35, 20, 9), " #.....# ");
    EXPECT_EQ(cellFore(36, 20), attrFore(ATTR_DARKGREY_B));
    EXPECT_EQ(display.recallPos(40, 20), east);
    // The hall has 7 by 5 squares of wall and floor, and all 35 must lie where a fresh screen map
    // puts them.
    EXPECT_EQ(memoryAgreement(display, east), (AGREEMENT{35, 0}));
}

TEST_F(DisplayTest, AQuarterTurnPortalRotatesTheMemory)
{
    ROOM *corridor =
        drawRoom(*map, {"         ", " ####### ", " #.....+ ", " ####### ", "         "});
    ROOM *tower =
        drawRoom(*map, {"       ", " ##### ", " #...# ", " #...# ", " ##+## ", "       "});
    ASSERT_TRUE(ROOM::link(corridor, 1, tower, 0));
    POS start = corridor->buildPos(7, 2);
    POS beyond = start.delta(1, 0);
    ASSERT_EQ(beyond.roomId(), tower->getId());
    ASSERT_NE(beyond.angle(), 0);

    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(start, false);
    map->setAllFlags(MAPFLAG_FOV, false);
    // The walker arrives facing the tower's own way, so the picture turns.
    POS arrived = beyond;
    arrived.setAngle(0);
    display.display(arrived, false);

    // A screen map built from the arrival square tells where each corridor floor square belongs
    // after the turn, as an offset from the centre cell (40, 20).
    SCRPOS view(arrived, 40, 20);
    for (int x = 2; x <= 6; x++) {
        SCOPED_TRACE(x);
        POS floor = corridor->buildPos(x, 2);
        int ox = 99, oy = 99;
        ASSERT_TRUE(view.find(floor, ox, oy));
        EXPECT_EQ(display.recallPos(40 + ox, 20 + oy), floor);
        EXPECT_EQ(cellChar(40 + ox, 20 + oy), '.');
    }
    EXPECT_EQ(memoryAgreement(display, arrived).disagree, 0);
}

TEST_F(DisplayTest, AnotherLevelClearsTheMemoryAndACopyKeepsIt)
{
    ROOM *hall = drawRoom(*map, theHall);
    POS centre = hall->buildPos(4, 3);
    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(centre, false);

    MAP_HOLDER copy;
    *copy = *map;
    copy->setAllFlags(MAPFLAG_FOV, false);
    // The position must point into the copy, whose sight flags are off, so the wall row below can
    // only come from memory gathered on the first map.
    POS copied = centre;
    copied.setMap(copy.map);
    display.display(copied, false);
    EXPECT_EQ(cellText(37, 18, 7), "#######");

    MAP_HOLDER other;
    // The layout is the same on an unrelated map, so walls still on screen would be left over from
    // the first level.
    ROOM *elsewhere = drawRoom(*other, theHall);
    display.display(elsewhere->buildPos(4, 3), false);
    EXPECT_EQ(rememberedCells(display), 0);
    EXPECT_EQ(cellText(37, 18, 7), "       ");
}

TEST_F(DisplayTest, BlindnessShowsOnlyTheCentreAsSeen)
{
    ROOM *hall = drawRoom(*map, theHall);
    POS centre = hall->buildPos(4, 3);
    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(centre, false);
    // The rat arrives after the first frame, so memory holds bare floor there. The sight flags
    // stay set, and only the blind argument keeps the rat from being drawn.
    placeMob(MOB_RAT, hall->buildPos(5, 3));

    display.display(centre, true);
    EXPECT_EQ(cellChar(40, 20), '.');
    EXPECT_EQ(cellFore(40, 20), attrFore(glb_tiledefs[TILE_FLOOR].attr));
    EXPECT_EQ(cellChar(41, 20), '.');
    EXPECT_EQ(cellFore(41, 20), attrFore(ATTR_DARKGREY_B));
    EXPECT_EQ(cellChar(37, 20), '#');
    EXPECT_EQ(cellFore(37, 20), attrFore(ATTR_DARKGREY_B));
}

TEST_F(DisplayTest, SeenCreaturesAreNotRememberedAndItemsAre)
{
    ROOM *hall = drawRoom(*map, theHall);
    const uint8_t brick[3] = {200, 30, 10};
    hall->setColour(brick);
    POS centre = hall->buildPos(4, 3);
    MOB *rat = placeMob(MOB_RAT, hall->buildPos(5, 3));
    ITEM *gold = ITEM::create(ITEM_GOLD);
    gold->move(hall->buildPos(3, 3));
    unsigned char ratSymbol, goldSymbol;
    ATTR_NAMES ratAttr, goldAttr;
    rat->getLook(ratSymbol, ratAttr);
    gold->getLook(goldSymbol, goldAttr);

    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(centre, false);
    EXPECT_EQ(cellChar(41, 20), ratSymbol);
    EXPECT_EQ(cellFore(41, 20), attrFore(ratAttr));
    EXPECT_EQ(cellChar(39, 20), goldSymbol);
    EXPECT_EQ(cellFore(37, 20), (CELLCOLOUR{200, 30, 10}));

    // Out of sight, the rat's cell falls back to the floor beneath it, while the gold stays, in
    // dark grey.
    map->setAllFlags(MAPFLAG_FOV, false);
    display.display(centre, false);
    EXPECT_EQ(cellChar(41, 20), '.');
    EXPECT_EQ(cellChar(39, 20), goldSymbol);
    EXPECT_EQ(cellFore(39, 20), attrFore(ATTR_DARKGREY_B));
}

// A remembered square beside a seen one that its real neighbour contradicts is forgotten.
TEST_F(DisplayTest, MemoryBesideWhatIsSeenFollowsTheRealNeighbours)
{
    ROOM *hall = drawRoom(*map, theHall);
    POS centre = hall->buildPos(4, 3);
    map->setAllFlags(MAPFLAG_FOV, true);
    display.display(centre, false);
    map->setAllFlags(MAPFLAG_FOV, false);
    centre.setFlag(MAPFLAG_FOV, true);
    // Both notes claim square (2, 2). Cell 41 touches the seen centre, whose real east neighbour
    // is (5, 3), so it is forgotten; cell 43 touches no seen square and stays. Cell 39 is adjacent
    // too but holds its true square, (3, 3), and survives.
    display.note(41, 20, 'X', hall->buildPos(2, 2));
    display.note(43, 20, 'Y', hall->buildPos(2, 2));

    display.display(centre, false);
    EXPECT_EQ(display.recall(41, 20), ' ');
    EXPECT_EQ(cellChar(41, 20), ' ');
    EXPECT_EQ(display.recall(43, 20), 'Y');
    EXPECT_EQ(display.recall(39, 20), '.');
}

TEST_F(DisplayTest, TheFadeStartsWhiteAndEndsAfterTenSeconds)
{
    ROOM *hall = drawRoom(*map, theHall);
    POS centre = hall->buildPos(4, 3);
    map->setAllFlags(MAPFLAG_FOV, true);
    display.fadeFromWhite();
    display.display(centre, false);
    EXPECT_EQ(cellFore(40, 20), (CELLCOLOUR{255, 255, 255}));
    EXPECT_EQ(cellBack(40, 20), (CELLCOLOUR{255, 255, 255}));
    // One millisecond past the fade's ten seconds, the floor must have its own colour again.
    theNow += 10001;
    display.display(centre, false);
    EXPECT_EQ(cellFore(40, 20), attrFore(glb_tiledefs[TILE_FLOOR].attr));
}

} // namespace
