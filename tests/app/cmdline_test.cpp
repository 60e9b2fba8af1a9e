// The program's options: what is taken, and what is refused before any window opens.
#include "app/cmdline.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Runs tables of argument lists through parseCommandLine and compares the COMMAND_LINE it fills
// with the values in each row. The first table also captures standard error: a refusal must print
// the usage, and an accepted line must print nothing. The other two cover help and version, which
// end the reading early, and the demo with its plan and speed.
struct CmdCase {
    const char *name;
    std::vector<const char *> args;
    bool ok;
    bool hasSeed;
    long seed;
    int cellW, cellH;
    // Rows that stop at cellH get the empty name, which is compared with replayFile like any other
    // value.
    const char *replay = "";
};

TEST(CommandLine, TakesSeedReplayAndCellAndRefusesAnythingElse)
{
    // The seed's upper limit is tried from both sides: 4294967295, the largest 32-bit unsigned
    // number, is taken, and 4294967296 is refused. In a refused row the values after ok are
    // placeholders, since the loop never compares them.
    const CmdCase cases[] = {
        {"no options", {}, true, false, 0, 0, 0},
        {"a seed", {"--seed", "42"}, true, true, 42, 0, 0},
        {"the largest seed", {"--seed", "4294967295"}, true, true, 4294967295L, 0, 0},
        {"a cell and a seed", {"--cell", "16x26", "--seed", "0"}, true, true, 0, 16, 26},
        {"a seed too large", {"--seed", "4294967296"}, false, false, 0, 0, 0},
        {"a negative seed", {"--seed", "-1"}, false, false, 0, 0, 0},
        {"a seed with a tail", {"--seed", "12ab"}, false, false, 0, 0, 0},
        // White space and a sign after it passed the check of the first character: " +3" was 3.
        {"a negative seed after a space", {"--seed", " -4294967295"}, false, false, 0, 0, 0},
        {"a signed seed after a space", {"--seed", " +3"}, false, false, 0, 0, 0},
        {"a seed after a space", {"--seed", " 3"}, false, false, 0, 0, 0},
        {"a missing value", {"--seed"}, false, false, 0, 0, 0},
        {"a cell without height", {"--cell", "12x"}, false, false, 0, 0, 0},
        {"a cell of zero", {"--cell", "0x20"}, false, false, 0, 0, 0},
        {"an unknown option", {"--fast"}, false, false, 0, 0, 0},
        {"a replay and a cell",
         {"--replay", "run.replay", "--cell", "8x14"},
         true,
         false,
         0,
         8,
         14,
         "run.replay"},
        {"a replay without its file", {"--replay"}, false, false, 0, 0, 0},
        {"a replay of an empty name", {"--replay", ""}, false, false, 0, 0, 0},
        // The file holds the seed it replays.
        {"a replay and a seed", {"--seed", "3", "--replay", "run.replay"}, false, false, 0, 0, 0},
    };
    for (const CmdCase &c : cases) {
        SCOPED_TRACE(c.name);
        // As in main, the first entry is the program's name, so the options under test begin at
        // index 1.
        std::vector<const char *> argv = {"orcvale"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        COMMAND_LINE got;
        testing::internal::CaptureStderr();
        bool ok = parseCommandLine(int(argv.size()), argv.data(), got);
        // The capture has to end before the ASSERT below, which leaves the test on failure; a
        // capture still open would break the next one.
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(ok, c.ok);
        if (!ok) {
            EXPECT_NE(said.find("usage: orcvale"), std::string::npos);
            continue;
        }
        EXPECT_EQ(said, "");
        EXPECT_EQ(got.hasSeed, c.hasSeed);
        EXPECT_EQ(got.seed, c.seed);
        EXPECT_EQ(got.cellW, c.cellW);
        EXPECT_EQ(got.cellH, c.cellH);
        EXPECT_EQ(got.replayFile, c.replay);
    }
}

TEST(CommandLine, HelpAndVersionAskForNothingElse)
{
    struct Case {
        const char *name;
        std::vector<const char *> args;
        bool help, version;
    };
    // The parser stops at the option that asks for help, so its place matters: "--help --fast"
    // succeeds, though "--fast" alone is refused in the table above.
    const Case cases[] = {
        {"help alone", {"--help"}, true, false},
        {"version alone", {"--version"}, false, true},
        {"help after a seed", {"--seed", "3", "--help"}, true, false},
        // What follows is never read, so a fault there does not hide the usage.
        {"help before an unknown option", {"--help", "--fast"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char *> argv = {"orcvale"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        COMMAND_LINE got;
        // Asking for help or the version counts as success, so the return value alone does not
        // tell that a game should start; the two flags do.
        ASSERT_TRUE(parseCommandLine(int(argv.size()), argv.data(), got));
        EXPECT_EQ(got.showHelp, c.help);
        EXPECT_EQ(got.showVersion, c.version);
    }
}

TEST(CommandLine, DemoTakesAPlanAndASpeed)
{
    struct DemoCase {
        const char *name;
        std::vector<const char *> args;
        bool ok, demo, delusion;
        int speed;
    };
    // A speed of 8 is the default wherever "--demo-speed" is not given. Only rows with ok set have
    // their demo, delusion and speed compared, so the 5 beside "5x" is not checked.
    const DemoCase cases[] = {
        {"no demo", {}, true, false, false, 8},
        {"the clean ending by default", {"--demo"}, true, true, false, 8},
        {"the clean ending named", {"--demo=clean"}, true, true, false, 8},
        {"the delusion", {"--demo=other", "--seed", "5"}, true, true, true, 8},
        {"a speed", {"--demo", "--demo-speed", "100"}, true, true, false, 100},
        {"a plan the bot has not", {"--demo=fast"}, false, false, false, 8},
        {"a speed of nothing", {"--demo", "--demo-speed", "0"}, false, true, false, 8},
        {"a speed with a tail", {"--demo", "--demo-speed", "5x"}, false, true, false, 5},
        {"a speed without its number", {"--demo", "--demo-speed"}, false, true, false, 8},
        {"a demo of a replay", {"--demo", "--replay", "run.replay"}, false, true, false, 8},
    };
    for (const DemoCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char *> argv = {"orcvale"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        COMMAND_LINE got;
        // A mismatch here is recorded and the loop goes on, so one wrong row does not hide the
        // results of the rows after it.
        EXPECT_EQ(parseCommandLine(int(argv.size()), argv.data(), got), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(got.demo, c.demo);
        EXPECT_EQ(got.demoDelusion, c.delusion);
        EXPECT_EQ(got.demoSpeed, c.speed);
    }
}

} // namespace
