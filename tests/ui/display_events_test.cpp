// Screen events and speech bubbles of the world view: lifetimes, following a speaker, placement.
#include "display_fixture.h"

#include "creatures/mob.h"

namespace
{
// Posts events to the world view, draws a frame, and reads the result back from the console cells
// and the display's yell flags. EventTest puts the viewer in the middle of this yard, at square
// (7, 5), which is drawn at cell (40, 20), so yard square (x, y) appears at cell (x + 33, y + 15).
// Time passes only when a test sets theNow, so lifetimes are checked without waiting.
const std::vector<std::string> theYard = {"               ", " ############# ", " #...........# ",
                                          " #...........# ", " #...........# ", " #...........# ",
                                          " #...........# ", " #...........# ", " #...........# ",
                                          " ############# ", "               "};

class EventTest : public DisplayTest
{
  protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        yard = drawRoom(*map, theYard);
        centre = yard->buildPos(7, 5);
        // Puts the whole yard in view; a bubble is not drawn for a speaker on a square without
        // this flag.
        map->setAllFlags(MAPFLAG_FOV, true);
    }
    void frame() { display.display(centre, false); }

    ROOM *yard = nullptr;
    POS centre;
};

TEST_F(EventTest, EventsLastTheirLifetime)
{
    struct LifetimeCase {
        const char *name;
        int type;
        int lifetime;
    };
    const LifetimeCase cases[] = {
        {"a colour flash", 3, 150},
        {"a missile glyph", 5, 150},
        {"a trap sprung", 135, 2000},
    };
    for (const LifetimeCase &c : cases) {
        SCOPED_TRACE(c.name);
        centre.delta(1, 0).postEvent(EVENTTYPE_NAMES(c.type), '*', ATTR_LIGHTMAGENTA);
        uint32_t posted = theNow;
        frame();
        ASSERT_EQ(display.numEvents(), 1);
        // The type's bits say which parts of the cell the event changes, so only those are
        // compared.
        if (c.type & EVENTTYPE_BACK) {
            EXPECT_EQ(cellBack(41, 20), attrBack(ATTR_LIGHTMAGENTA));
        }
        if (c.type & EVENTTYPE_SYMBOL) {
            EXPECT_EQ(cellChar(41, 20), '*');
        }
        // The lifetime is inclusive: an event of 150 is still there at posted + 150 and gone at
        // posted + 151.
        theNow = posted + uint32_t(c.lifetime);
        frame();
        EXPECT_EQ(display.numEvents(), 1);
        theNow++;
        frame();
        EXPECT_EQ(display.numEvents(), 0);
        EXPECT_EQ(cellChar(41, 20), '.');
        EXPECT_EQ(cellBack(41, 20), attrBack(glb_tiledefs[TILE_FLOOR].attr));
    }
}

TEST_F(EventTest, ABubbleFollowsItsSpeakerAndEndsWithIt)
{
    MOB *rat = placeMob(MOB_RAT, yard->buildPos(3, 3));
    rat->postEvent(EVENTTYPE_NAMES(136), ' ', ATTR_WHITE, "Eek");
    uint32_t posted = theNow;
    frame();
    // Up and to the left of a speaker up and left of the viewer, at (36, 18).
    EXPECT_EQ(cellChar(35, 17), '\\');
    EXPECT_EQ(cellText(33, 16, 3), "Eek");

    // The rat goes from above the viewer to below, now at cell (36, 22), so the bubble flips: the
    // tail turns to '/' on row 23 and the text moves to row 24. Row 16 shows the yard's wall
    // again.
    rat->move(yard->buildPos(3, 7), false);
    theNow = posted + 1500;
    frame();
    EXPECT_EQ(cellChar(35, 23), '/');
    EXPECT_EQ(cellText(33, 24, 3), "Eek");
    EXPECT_EQ(cellText(33, 16, 3), " ##");

    // Deleting the speaker must end its bubble by the next frame.
    delete rat;
    theNow = posted + 1600;
    frame();
    EXPECT_EQ(display.numEvents(), 0);
    EXPECT_EQ(cellText(33, 24, 3), " ##");
}

TEST_F(EventTest, TheNewerOfTwoYellsFromOneSpotSitsNearestAndTheOlderIsPushedOn)
{
    EVENT older;
    older.pos = centre.delta(0, -3);
    older.type = EVENTTYPE_NAMES(136);
    older.text = "Old";
    EVENT newer = older;
    newer.text = "New";
    display.postEvent(older);
    display.postEvent(newer);
    frame();
    // The speaker straight above the viewer, at (40, 17), leans up and to the right.
    EXPECT_EQ(cellChar(41, 16), '/');
    // Both texts would start at (41, 15). The newer takes that row and the older moves one row
    // further from the speaker. Each text covers columns 41 to 43, with edge cells at 40 and 44.
    EXPECT_EQ(cellText(41, 15, 3), "New");
    EXPECT_EQ(cellText(41, 14, 3), "Old");
    EXPECT_EQ(display.yellFlag(40, 15), DISPLAY::YELLSTATE_EDGE);
    EXPECT_EQ(display.yellFlag(44, 14), DISPLAY::YELLSTATE_EDGE);
}

TEST_F(EventTest, ABubbleNearASideLiesWholeOnTheView)
{
    // A field as wide as the view, seen from its middle at (40, 20).
    std::vector<std::string> rows(7, "#" + std::string(79, '.') + "#");
    rows.front() = rows.back() = std::string(81, '#');
    ROOM *field = drawRoom(*map, rows);
    field->setAllFlags(MAPFLAG_FOV, true);
    const POS middle = field->buildPos(40, 3);
    const std::string longText = "Fetch the lamp, the frost is in the barn!";
    // The east speaker stands at column 77, so its text is centred on 79. "Hi" starts at 78 and
    // fits. The long text has 41 characters and would start at 59 and run off the view, so it is
    // moved to 39, ending at 79. In the west the centre is column 1, and a start of -19 becomes 0.
    struct SideCase {
        const char *name;
        int dx;
        std::string text;
        int wantStart;
    };
    // Speakers two rows up lean outwards: their text is centred two columns beyond them.
    const SideCase cases[] = {
        {"a short text keeps its place", 37, "Hi", 78},
        {"a long one on the east is moved in", 37, longText, 80 - int(longText.size())},
        {"and on the west", -37, longText, 0},
    };
    for (const SideCase &c : cases) {
        SCOPED_TRACE(c.name);
        EVENT said;
        said.pos = middle.delta(c.dx, -2);
        said.type = EVENTTYPE_NAMES(136);
        said.text = c.text.c_str();
        display.postEvent(said);
        display.display(middle, false);
        EXPECT_EQ(cellText(c.wantStart, 16, int(c.text.size())), c.text);
        // Spent before the next.
        theNow += 100000;
        display.display(middle, false);
        EXPECT_EQ(display.numEvents(), 0);
    }
}

TEST_F(EventTest, BubblesOfSpeakersOutOfViewAreNotDrawn)
{
    EVENT shout;
    shout.pos = centre.delta(2, 2);
    shout.type = EVENTTYPE_NAMES(136);
    shout.text = "Hidden";
    // Clears the flag that SetUp gave this square. The event stays counted, but neither its tail
    // at (43, 23) nor a yell flag may appear.
    shout.pos.setFlag(MAPFLAG_FOV, false);
    display.postEvent(shout);
    frame();
    EXPECT_EQ(display.numEvents(), 1);
    EXPECT_EQ(display.yellFlag(43, 23), DISPLAY::YELLSTATE_NONE);
    EXPECT_EQ(cellChar(43, 23), '.');
}

TEST_F(EventTest, TextSpaceSkipsTakenCellsAndEndsOutsideTheRectangle)
{
    struct SpaceCase {
        const char *name;
        int takenRow, x, y, dy, wantX, wantY;
    };
    // A takenRow of -1 fills nothing. With row 10 filled, a dy of -1 gives row 9 and a dy of 1
    // gives row 11. From a filled row 0 the search steps to -1 and ends there, since cells outside
    // the rectangle count as free.
    const SpaceCase cases[] = {
        {"a free row keeps its place", -1, 20, 10, -1, 20, 10},
        {"a taken row moves on along dy", 10, 20, 10, -1, 20, 9},
        {"downwards too", 10, 20, 10, 1, 20, 11},
        {"a taken top row ends above the rectangle", 0, 20, 0, -1, 20, -1},
        {"a taken bottom row ends below it", 39, 20, 39, 1, 20, 40},
    };
    for (const SpaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        frame();
        if (c.takenRow >= 0)
            for (int x = 0; x < display.getWidth(); x++)
                display.setYellFlag(x, c.takenRow, DISPLAY::YELLSTATE_TEXT);
        int x = c.x, y = c.y;
        display.findTextSpace(x, y, c.dy, 4);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
    // A new frame drops the flags set in the loop. Without it row 10 would still be full, and the
    // check at column 17 would fail.
    frame();
    display.setYellFlag(21, 10, DISPLAY::YELLSTATE_EDGE);
    // Two characters from column 20 reach the edge cell at 21, so an edge blocks text just as
    // other text does.
    EXPECT_FALSE(display.checkRoomForText(20, 10, 2));
    EXPECT_TRUE(display.checkRoomForText(17, 10, 2));
    EXPECT_TRUE(display.checkRoomForText(20, -1, 2));
}

} // namespace
