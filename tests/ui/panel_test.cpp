// PANEL: wrapping, scrolling, paging, shrinking and drawing, read back from the real console.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/console_fixture.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"

namespace
{

// Returns the first n rows, or all of them when n is negative, so that a tall panel can be
// compared with a short list.
std::vector<std::string> rows(const PANEL &p, int n = -1)
{
    std::vector<std::string> out;
    for (int r = 0; r < (n < 0 ? p.getH() : n); r++)
        out.push_back(p.rowText(r).buffer());
    return out;
}

// Tall enough never to page.
struct WrapCase {
    // The wanted rows are the first ones of the panel; a trailing empty string checks that nothing
    // ran on into that row.
    const char *name;
    int w, indent, margin;
    std::vector<const char *> appends;
    std::vector<std::string> want;
};

TEST(PanelWrap, WordsWrapAtTheMarginAsTheyShould)
{
    const std::string a39(39, 'a');
    // A row holds its width less the right margin: 10 columns with a margin of 3 take 7
    // characters. In the indent case "aa bb cc" uses 8 of 9 columns, so "dd" moves down and starts
    // after 2 spaces. An indent of 6 in a row of 4 is cut to 3, and the one character left stands
    // in the margin column.
    const WrapCase cases[] = {
        {"a 40-wide row holds 39 characters",
         40,
         0,
         1,
         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaX"},
         {a39, "X", "", ""}},
        {"a, space, b at the last free column",
         10,
         0,
         1,
         {"12345678", "a b"},
         {"12345678a", "b", ""}},
        {"a word moves whole to the next row",
         12,
         0,
         1,
         {"one two three"},
         {"one two", "three", ""}},
        {"a word longer than a row is split at the margin",
         6,
         0,
         1,
         {"abcdefghij"},
         {"abcde", "fghij", ""}},
        {"a word of a later text moves whole",
         10,
         0,
         1,
         {"hello ", "worldwide"},
         {"hello ", "worldwide", ""}},
        {"wrapped rows begin with the indent",
         10,
         2,
         1,
         {"aa bb cc dd ee ff"},
         {"aa bb cc", "  dd ee", "  ff", ""}},
        {"line feeds end rows and start indented ones", 10, 1, 1, {"x\ny\n"}, {"x", " y", " ", ""}},
        {"white space at the start of a wrapped row is dropped",
         8,
         0,
         1,
         {"abcdefg     h"},
         {"abcdefg", "h", ""}},
        {"a right margin of 3", 10, 0, 3, {"abcdefgh"}, {"abcdefg", "h", ""}},
        {"bytes above 127 are not white space",
         6,
         0,
         1,
         {"ab\xb0\xb1\xb2\xb3 x"},
         {"ab\xb0\xb1\xb2", "\xb3 x", ""}},
        {"an indent as wide as the row still leaves one character",
         4,
         6,
         1,
         {"\nabc"},
         {"", "   a", "   b"}},
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        PANEL p(c.w, 20, false);
        // Indent and margin have to be set before the text, which is wrapped as it is appended.
        p.setIndent(c.indent);
        p.setRigthMargin(c.margin);
        for (const char *text : c.appends)
            p.appendText(text, 0);
        EXPECT_EQ(rows(p, (int)c.want.size()), c.want);
    }
}

TEST(PanelWrap, NullTextDoesNothing)
{
    PANEL p(10, 3, false);
    // The cast picks the overload for plain characters; the next line does the same check with an
    // empty BUF.
    p.appendText((const char *)nullptr, 0);
    p.appendText(BUF(), 0);
    EXPECT_EQ(p.getCurLine(), 0);
    EXPECT_EQ(p.getCurPos(), 0);
}

TEST(PanelScroll, TheTopRowIsLostAndTheBottomStartsClean)
{
    // Two rows never page, so the scrolling shows alone.
    PANEL p(10, 2, false);
    p.myAttr = ATTR_RED;
    p.appendText("one\ntwo\nthree\nfour", 0);
    // Each line feed on the bottom row pushes one row out at the top, so four lines in two rows
    // lose "one" and "two".
    EXPECT_EQ(rows(p), (std::vector<std::string>{"three", "four"}));
    EXPECT_EQ(p.getCurLine(), 1);
    EXPECT_EQ(p.getCurPos(), 4);
}

TEST(PanelGeometry, ShrinkToFitKeepsTheRowsAboveTheCursorCentred)
{
    PANEL p(50, 48, false);
    p.move(15, 1);
    p.appendText("\n", 0);
    for (int i = 0; i < 11; i++)
        p.appendText("line\n", 0);
    // One empty row and eleven filled ones lie above the cursor, which stands on row 12 at column
    // 0.
    ASSERT_EQ(p.getCurLine(), 12);
    p.shrinkToFit();
    EXPECT_EQ(p.getH(), 12);
    // The panel loses 48 - 12 = 36 rows, and half of them, 18, are added to its top to keep it
    // centred.
    EXPECT_EQ(p.getY(), 1 + 18);
    EXPECT_EQ(p.rowText(11).buffer(), std::string("line"));
}

TEST(PanelGeometry, ResizeKeepsWhatFits)
{
    PANEL p(10, 5, false);
    p.appendText("abcdefgh\nxy\nlast", 0);
    // The cursor stood on row 2 at column 4, outside the new size, so it is pulled back to the
    // last row and column, 1 and 3.
    p.resize(4, 2);
    EXPECT_EQ(rows(p), (std::vector<std::string>{"abcd", "xy"}));
    EXPECT_EQ(p.getCurLine(), 1);
    EXPECT_EQ(p.getCurPos(), 3);
    // Growing brings back nothing that was cut: the first row stays "abcd" and the added rows are
    // empty.
    p.resize(6, 4);
    EXPECT_EQ(rows(p), (std::vector<std::string>{"abcd", "xy", "", ""}));
}

// Draws on the real console. It is filled with dots first, so a cell that a panel did not touch
// can be told from one it blanked, and keys left by earlier tests are removed before a pause could
// take them.
class PanelDraw : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        test_openConsole();
        fillConsole('.');
        gfx_clearKeyBuf();
    }
};

TEST_F(PanelDraw, RedrawShowsEachCellInItsColourAndPadsTheRow)
{
    PANEL p(8, 2, false);
    p.move(5, 6);
    p.myAttr = ATTR_RED;
    p.appendText("ab", 0);
    p.myAttr = ATTR_GOLD;
    p.appendText("c\nd", 0);
    // The rectangle is given in panel coordinates and reaches past the panel's 8 columns and 2
    // rows. It changes colours but not the text, and its first cell is console column 5 + 6 = 11
    // on row 6 + 1 = 7.
    p.fillRect(6, 1, 10, 10, ATTR_BLACK_ON_SKY);
    p.redraw();
    EXPECT_EQ(cellText(4, 6, 10), ".abc     .");
    EXPECT_EQ(cellText(4, 7, 10), ".d       .");
    EXPECT_EQ(cellFore(5, 6), (CELLCOLOUR{255, 32, 32}));
    EXPECT_EQ(cellFore(7, 6), (CELLCOLOUR{204, 153, 0}));
    EXPECT_EQ(cellBack(11, 7), (CELLCOLOUR{64, 196, 255}));
    EXPECT_EQ(cellBack(11, 6), (CELLCOLOUR{0, 0, 0}));
    EXPECT_EQ(cellText(5, 5, 8), "........");
}

TEST_F(PanelDraw, ATransparentPanelLeavesTheRestOfEachRow)
{
    PANEL p(10, 2, false);
    p.move(0, 10);
    p.myTransparent = true;
    // Only the written cells are drawn; without the flag the row would be padded with spaces over
    // the dots.
    p.appendText("abc\nd", 0);
    p.redraw();
    EXPECT_EQ(cellText(0, 10, 11), "abc........");
    EXPECT_EQ(cellText(0, 11, 11), "d..........");
}

TEST_F(PanelDraw, BordersNeverLandInTheFirstColumnOrRow)
{
    PANEL p(3, 2, false);
    p.setBorder(true, '#', ATTR_WHITE_ON_PEACH);
    // At 1,1 the left and top borders would fall on column 0 and row 0, where they are left out.
    // The right one lands on column 4 and the bottom one on row 3.
    p.move(1, 1);
    p.redraw();
    EXPECT_EQ(cellText(0, 0, 6), "......");
    EXPECT_EQ(cellText(0, 1, 6), ".   #.");
    EXPECT_EQ(cellText(0, 3, 6), ".####.");
    EXPECT_EQ(cellBack(4, 3), (CELLCOLOUR{255, 192, 128}));

    fillConsole('.');
    // Here all four sides are drawn, on columns 75 and 79 and rows 46 and 49.
    p.move(76, 47);
    p.redraw();
    EXPECT_EQ(cellText(74, 46, 6), ".#####");
    EXPECT_EQ(cellText(74, 47, 6), ".#   #");
    EXPECT_EQ(cellText(74, 49, 6), ".#####");

    // Erasing covers the border as well as the inside and resets the colours.
    p.erase();
    EXPECT_EQ(cellText(74, 46, 6), ".     ");
    EXPECT_EQ(cellText(74, 49, 6), ".     ");
    EXPECT_EQ(cellFore(75, 46), (CELLCOLOUR{192, 192, 192}));
}

// Shared by the frame drawers below, so each test sets it to zero before it appends text.
int theRedraws = 0;
struct COUNTED_FRAMES : FRAME_DRAWER {
    void drawFrame() override { theRedraws++; }
};

TEST_F(PanelDraw, TenRowsPageAfterTheEighthRowAndSwallowTheKey)
{
    COUNTED_FRAMES frames;
    gfx_registerFrameDrawer(&frames);
    theRedraws = 0;
    PANEL p(20, 10, false);
    // The key has to be waiting before the text is appended, because appendText() does not return
    // from its pause without one.
    pushKey(SDLK_x, SDL_SCANCODE_X, "x");
    p.appendText("1\n2\n3\n4\n5\n6\n7\n8\n9", 0);
    gfx_registerFrameDrawer(nullptr);
    // The key was taken by the pause and is not passed on.
    EXPECT_EQ(gfx_getKey(false), 0);
    // A panel of ten rows pauses after eight, the prompt takes the ninth and the text goes on in
    // the tenth, so nothing has scrolled yet.
    EXPECT_EQ(rows(p), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8",
                                                 "-- MORE --", "9"}));
    // The page is drawn once, in the frame that reads the key waiting already.
    EXPECT_EQ(theRedraws, 1);
}

TEST_F(PanelDraw, ThePauseRedrawsTheWorldUntilAKeyComes)
{
    struct PRESS_ON_THIRD : FRAME_DRAWER {
        void drawFrame() override
        {
            // appendText() blocks this thread, so the key can only come from inside a drawn frame.
            // Four rows pause after the second line.
            if (++theRedraws == 3)
                pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
        }
    } later;
    gfx_registerFrameDrawer(&later);
    theRedraws = 0;
    PANEL p(20, 4, false);
    p.appendText("a\nb\nc", 0);
    gfx_registerFrameDrawer(nullptr);
    EXPECT_EQ(theRedraws, 3);
    EXPECT_EQ(rows(p), (std::vector<std::string>{"a", "b", "-- MORE --", "c"}));
}

TEST_F(PanelDraw, SmallPanelsNeverPage)
{
    PANEL p(10, 2, false);
    // No key is waiting, so a pause here would hang the test.
    p.appendText("a\nb\nc\nd\ne", 0);
    EXPECT_EQ(rows(p), (std::vector<std::string>{"d", "e"}));
}

TEST_F(PanelDraw, TextFromAnotherThreadWhileDrawing)
{
    PANEL p(40, 10, false);
    p.move(20, 40);
    // The text fills the panel many times over and no key is ever pushed, so the join below also
    // shows that this thread never waits for one.
    std::thread engine([&p] {
        for (int i = 0; i < 300; i++)
            p.appendText("The orc misses you completely and stumbles.  ", 0);
    });
    for (int frame = 0; frame < 100; frame++)
        p.redraw();
    engine.join();
    // The rows are read only after the join. None may pass 40 - 1 columns, and the cursor must
    // have reached the bottom row.
    for (int r = 0; r < p.getH(); r++)
        EXPECT_LE(p.rowText(r).strlen(), 39);
    EXPECT_EQ(p.getCurLine(), 9);
}

} // namespace
