// The message history: what the message panel is given, kept to its last lines, wrapped to show.
#include "creatures/msg.h"
#include "ui/msg_history.h"
#include "ui/panel.h"
#include "ui/panel_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Each test gets a panel of its own, 40 columns by 10 rows, registered as the place messages go.
// The history is reached through the global msg_history(), so it outlives a test and has to be
// emptied between them.
class MsgHistoryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The restart drops what an earlier test left and leaves one unused prompt, which is why
        // the first msg_newturn() of a test adds no line.
        msg_registerpanel(&panel);
        msg_restart();
    }
    // The panel dies with the fixture, so the message module must let go of it first.
    void TearDown() override { msg_registerpanel(nullptr); }

    PANEL panel{40, 10, false};
};

TEST_F(MsgHistoryTest, SixHundredReportsKeepTheLastFiveHundredLinesInOrder)
{
    for (int i = 0; i < 600; i++) {
        msg_newturn();
        msg_report(("Report " + std::to_string(i) + ".").c_str());
    }
    std::vector<std::string> lines = msg_history().lines();
    ASSERT_EQ(lines.size(), size_t(MSG_HISTORY::MAX_LINES));
    // 600 turns less the 500 kept make Report 100 the oldest line; the loop below then runs up to
    // Report 599.
    EXPECT_EQ(lines.front(), "> Report 100.  ");
    for (size_t i = 0; i < lines.size(); i++)
        ASSERT_EQ(lines[i], "> Report " + std::to_string(100 + i) + ".  ") << i;
}

TEST_F(MsgHistoryTest, ANewGameEmptiesItAndOneTurnIsOneLine)
{
    msg_report("You hit a rat.");
    msg_report("The rat bites you.");
    msg_newturn();
    EXPECT_EQ(msg_history().lines(),
              (std::vector<std::string>{"> You hit a rat.  The rat bites you.  ", "> "}));
    msg_restart();
    EXPECT_EQ(msg_history().lines(), (std::vector<std::string>{"> "}));
}

TEST_F(MsgHistoryTest, ATurnWhoseLastRowEndsAtThePanelsEdgeIsALineOfItsOwn)
{
    // A turn whose wrap ended exactly at the edge ran on into the next turn's line.
    msg_report("You patiently listen to a long spiel.");
    // Prompt and sentence fill the 39 usable columns of the first row exactly, so the wrap has
    // already put the cursor at column 0 of the next row. With any other text length the test
    // would miss its case.
    ASSERT_EQ(panel.getCurPos(), 0);
    const int row = panel.getCurLine();
    msg_newturn();
    msg_report("You search.");
    EXPECT_EQ(
        msg_history().lines(),
        (std::vector<std::string>{"> You patiently listen to a long spiel.  ", "> You search.  "}));
    // The panel begins no empty row for it.
    EXPECT_EQ(panel.getCurLine(), row);
}

TEST_F(MsgHistoryTest, TheSameTurnInARowIsKeptOnceWithItsCount)
{
    // The history filled with forty lines of "You search." from a rest.
    for (int i = 0; i < 40; i++) {
        msg_newturn();
        msg_report("You search.");
    }
    msg_newturn();
    msg_report("You hit a rat.");
    msg_newturn();
    // The same text again, but another turn stands between, so it starts a line of its own instead
    // of raising the count to 41.
    msg_report("You search.");
    msg_newturn();
    msg_newturn();
    EXPECT_EQ(msg_history().lines(),
              (std::vector<std::string>{"> You search. (x40)", "> You hit a rat.  ",
                                        "> You search.  ", "> "}));
}

TEST(MsgHistoryWrap, WrappedLinesKeepTheIndentOfTheirMessage)
{
    struct WrapCase {
        const char *name;
        std::string line;
        int width;
        std::vector<std::string> rows;
    };
    // Unlike the panel, wrap() keeps no margin free: at width 20 the second row is an indent of 2
    // plus 18 characters. A cut word is indented too, so at width 12 the rows after the first
    // carry 10 letters each.
    const WrapCase cases[] = {
        {"fits", "> A rat.", 20, {"> A rat."}},
        {"wraps under the text after the prompt",
         "> You hit the rat.  The rat bites you.",
         20,
         {"> You hit the rat.", "  The rat bites you."}},
        {"leading spaces count as indent",
         "    one two three four",
         14,
         {"    one two", "    three four"}},
        {"a word too long is cut",
         "> abcdefghijklmnopqrstuvwxyz",
         12,
         {"> abcdefghij", "  klmnopqrst", "  uvwxyz"}},
        {"no prompt, no indent", "alpha beta gamma", 11, {"alpha beta", "gamma"}},
        {"an empty line stays", "", 10, {""}},
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = MSG_HISTORY::wrap({c.line}, c.width);
        EXPECT_EQ(rows, c.rows);
        for (const std::string &row : rows)
            EXPECT_LE(int(row.size()), c.width);
    }
}

} // namespace
