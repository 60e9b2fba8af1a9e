// CHOOSER: placement, navigation, prequel lines and drawing on the real console.
#include <string>

#include <gtest/gtest.h>

#include "fixtures/console_fixture.h"
#include "ui/chooser.h"
#include "ui/gfxengine.h"

namespace
{

// Adds count choices labelled "a", "b", "c" and so on; the labels stay letters up to 26.
void fill(CHOOSER &c, int count)
{
    for (int i = 0; i < count; i++)
        c.appendChoice(std::string(1, (char)('a' + i)).c_str());
}

TEST(ChooserPlace, BoxLiesAsItsJustificationSays)
{
    struct Case {
        const char *name;
        int width, rows;
        CHOOSER::Justify jx, jy;
        int wantX, wantY;
    };
    // The anchor is (40, 25) throughout. Centring takes off half the size, rounded down: 40 - 12 /
    // 2 is 34, 40 - 11 / 2 is 35, and 5 or 4 rows both give 25 - 2 = 23. Right-justifying takes
    // off all of it: 40 - 12 is 28 and 25 - 5 is 20.
    const Case cases[] = {
        {"12 wide centred on 40", 12, 5, CHOOSER::JUSTIFY_CENTER, CHOOSER::JUSTIFY_CENTER, 34, 23},
        {"11 wide centred on 40", 11, 4, CHOOSER::JUSTIFY_CENTER, CHOOSER::JUSTIFY_CENTER, 35, 23},
        {"right-justified at 40", 12, 5, CHOOSER::JUSTIFY_RIGHT, CHOOSER::JUSTIFY_RIGHT, 28, 20},
        {"left-justified at 40", 12, 5, CHOOSER::JUSTIFY_LEFT, CHOOSER::JUSTIFY_LEFT, 40, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CHOOSER ch;
        // Placed while still empty, so the box has to be laid out again as the choices make it
        // grow.
        ch.move(40, 25, c.jx, c.jy);
        for (int i = 0; i < c.rows; i++)
            ch.appendChoice(std::string(c.width, 'x').c_str());
        EXPECT_EQ(ch.getW(), c.width);
        EXPECT_EQ(ch.getX(), c.wantX);
        EXPECT_EQ(ch.getY(), c.wantY);
    }
}

TEST(ChooserPlace, CentringTruncatesTowardZero)
{
    CHOOSER ch;
    ch.move(2, 1, CHOOSER::JUSTIFY_CENTER, CHOOSER::JUSTIFY_CENTER);
    ch.appendChoice("abcdefg");
    // Half of 7 is 3, so the box starts at -1: a position off the screen is kept and not pulled
    // back to 0. One row halves to 0 and stays at 1.
    EXPECT_EQ(ch.getX(), 2 - 3);
    EXPECT_EQ(ch.getY(), 1);
}

TEST(ChooserPlace, IndentAndMarginWidenTheBox)
{
    CHOOSER ch;
    ch.setIndent(1);
    ch.setRigthMargin(1);
    // appendChoice returns the index of the new choice, counted from 0.
    EXPECT_EQ(ch.appendChoice("0123456789"), 0);
    EXPECT_EQ(ch.appendChoice("short"), 1);
    // The widest line is 10, plus 1 of indent and 1 of margin. The prequel below has 14 characters
    // and takes over as the widest, giving 16; its closing newline adds no second row.
    EXPECT_EQ(ch.getW(), 12);
    EXPECT_EQ(ch.getH(), 2);
    ch.setPrequel("a prequel line\n");
    EXPECT_EQ(ch.getW(), 16);
    EXPECT_EQ(ch.getH(), 3);
}

TEST(ChooserPrequel, LinesAreSplitAndReplaced)
{
    struct Case {
        const char *text;
        int lines;
    };
    // A newline ends a line and does not open another, so "one\n" is 1 and "one\n\n" is 2. Blank
    // lines at the front count, and "\r\n" is one break. Empty text and null both remove the
    // prequel.
    const Case cases[] = {
        {"one", 1},   {"one\n", 1}, {"one\n\n", 2}, {"one\r\ntwo", 2},
        {"\n\nx", 3}, {"", 0},      {nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        CHOOSER ch;
        fill(ch, 2);
        // Three lines that must be gone afterwards: if they were kept, the height would come out 3
        // too large.
        ch.setPrequel("old\nlines\nhere");
        ch.setPrequel(c.text);
        EXPECT_EQ(ch.getH(), 2 + c.lines);
    }
}

TEST(ChooserChoice, SetChoiceClamps)
{
    struct Case {
        int count, n, want;
    };
    // The choice is held between 0 and count - 1: 5 of 3 choices becomes 2, and -4 becomes 0. With
    // no choices at all the answer is 0.
    const Case cases[] = {{3, 5, 2}, {3, -4, 0}, {0, 2, 0}, {1, 3, 0}, {8, 7, 7}, {8, 3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " choices, set " << c.n);
        CHOOSER ch;
        fill(ch, c.count);
        EXPECT_EQ(ch.setChoice(c.n), c.want);
        EXPECT_EQ(ch.getChoice(), c.want);
    }
}

TEST(ChooserChoice, KeysMoveTheChoice)
{
    struct Case {
        const char *name;
        int count, from, key;
        bool consumed;
        int want;
    };
    // Up and down wrap round at the ends, while the page keys land on the last or first line. Keys
    // the menu does not use must come back unconsumed, with the choice where it was.
    const Case cases[] = {
        {"down from the last wraps to the first", 5, 4, GFX_KEYDOWN, true, 0},
        {"up from the first wraps to the last", 5, 0, GFX_KEYUP, true, 4},
        {"j and k", 5, 2, 'j', true, 3},
        {"k", 5, 2, 'k', true, 1},
        {"8 and 2", 5, 2, '8', true, 1},
        {"2", 5, 2, '2', true, 3},
        {"page down from 3 of 8", 8, 3, GFX_KEYPAGEDOWN, true, 7},
        {"page up from 3", 8, 3, GFX_KEYPAGEUP, true, 0},
        {"home", 8, 5, GFX_KEYHOME, true, 0},
        {"end", 8, 5, GFX_KEYEND, true, 7},
        {"end with one choice", 1, 0, GFX_KEYEND, true, 0},
        {"down with no choice chosen", 3, -1, GFX_KEYDOWN, true, 0},
        {"left is the owner's", 5, 2, GFX_KEYLEFT, false, 2},
        {"right is the owner's", 5, 2, GFX_KEYRIGHT, false, 2},
        {"4 is the owner's", 5, 2, '4', false, 2},
        {"6 is the owner's", 5, 2, '6', false, 2},
        {"enter is the owner's", 5, 2, 10, false, 2},
        {"1 is no direction of a menu", 5, 2, '1', false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CHOOSER ch;
        fill(ch, c.count);
        // setChoice would clamp -1 to 0, so having no choice needs its own call.
        if (c.from < 0)
            ch.setNoChoice();
        else
            ch.setChoice(c.from);
        // processKey changes the key it is given, so it gets a copy.
        int key = c.key;
        EXPECT_EQ(ch.processKey(key), c.consumed);
        // A consumed key is set to 0, so that nobody handles it again; any other is left for the
        // owner.
        EXPECT_EQ(key, c.consumed ? 0 : c.key);
        EXPECT_EQ(ch.getChoice(), c.want);
    }
}

TEST(ChooserChoice, ClearEmptiesEverything)
{
    CHOOSER ch;
    fill(ch, 4);
    ch.setPrequel("hello");
    ch.setChoice(2);
    ch.clear();
    EXPECT_EQ(ch.getW(), 0);
    EXPECT_EQ(ch.getH(), 0);
    // -1 means that nothing is chosen, unlike the 0 that setChoice gives on an empty menu.
    EXPECT_EQ(ch.getChoice(), -1);
}

class ChooserDraw : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        test_openConsole();
        // With dots everywhere, a cell the box did not draw can be told from one it drew as a
        // space.
        fillConsole('.');
    }
};

TEST_F(ChooserDraw, RowsShowPrequelChoicesAndTheChosenLine)
{
    CHOOSER ch;
    ch.move(10, 10, CHOOSER::JUSTIFY_LEFT, CHOOSER::JUSTIFY_LEFT);
    ch.setIndent(1);
    ch.setRigthMargin(1);
    ch.setBorder(true, '+', ATTR_WHITE_ON_PEACH);
    ch.myPrequelAttr = ATTR_GOLD;
    ch.setPrequel("Hi\n");
    // The colour is taken when a choice is appended. "Play" must stay red although myAttr turns
    // green before "Quit".
    ch.myAttr = ATTR_RED;
    ch.appendChoice("Play");
    ch.myAttr = ATTR_GREEN;
    ch.appendChoice("Quit");
    ch.setChoice(1);
    ch.redraw();
    // The text area starts at column 10 and is 6 wide: indent, four letters, margin. The border
    // lies outside it, in columns 9 and 16 and rows 9 and 13, so ten cells from column 8 show one
    // dot on either side.
    EXPECT_EQ(cellText(8, 9, 10), ".++++++++.");
    EXPECT_EQ(cellText(8, 10, 10), ".+ Hi   +.");
    EXPECT_EQ(cellText(8, 11, 10), ".+ Play +.");
    EXPECT_EQ(cellText(8, 12, 10), ".+ Quit +.");
    EXPECT_EQ(cellText(8, 13, 10), ".++++++++.");
    EXPECT_EQ(cellFore(11, 10), (CELLCOLOUR{204, 153, 0}));
    EXPECT_EQ(cellFore(11, 11), (CELLCOLOUR{255, 32, 32}));
    // The chosen row is black on white in place of its own green, and the bar begins in the indent
    // at column 10.
    EXPECT_EQ(cellBack(10, 12), (CELLCOLOUR{255, 255, 255}));
    EXPECT_EQ(cellFore(11, 12), (CELLCOLOUR{0, 0, 0}));
    EXPECT_EQ(cellBack(9, 9), (CELLCOLOUR{255, 192, 128}));
}

TEST_F(ChooserDraw, ABoxAtTheCornerKeepsOffTheFirstColumnAndRow)
{
    CHOOSER ch;
    ch.move(0, 0, CHOOSER::JUSTIFY_LEFT, CHOOSER::JUSTIFY_LEFT);
    ch.setBorder(true, '#', ATTR_WHITE_ON_PEACH);
    ch.appendChoice("ab");
    ch.redraw();
    // The left and top borders would fall at -1, so only the right and bottom ones appear, and the
    // text keeps its place at (0, 0).
    EXPECT_EQ(cellText(0, 0, 4), "ab#.");
    EXPECT_EQ(cellText(0, 1, 4), "###.");
}

} // namespace
