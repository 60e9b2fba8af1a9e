// A recorded run played again reaches the same game; the replay file's reader refuses what is
// not a replay.
#include "soak_run.h"

#include "core/text.h"
#include "engine/replay.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

namespace
{
// Plays a random run while recording it, reads the file back and plays it in a second game, which
// must end in the same state with the same messages and level bytes. A separate test gives the
// parser damaged text and text at the limits of its numbers. The game text and rooms are loaded
// once for the suite, while each fixture test works in a temporary folder of its own, so relative
// file names stay inside it.
class ReplayTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
        MAP::init(ORC_SOURCE_DIR "/game/rooms");
    }
    static void TearDownTestSuite()
    {
        MAP::clearFragments();
        text_clear();
    }
    void SetUp() override
    {
        // A writable array, since mkdtemp puts the real folder name in place of the X letters.
        char pattern[] = "/tmp/orcreplayXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(pattern), 0);
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted, so the process does not stay in a directory that
        // is gone.
        EXPECT_EQ(chdir("/"), 0);
        EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    std::string folder;
};
} // namespace

TEST_F(ReplayTest, AReplayReachesTheSameLevelSquareAndMessages)
{
    std::string state, messages, level;
    {
        SOAK recorded(nullptr, nullptr);
        ASSERT_TRUE(recorded.recordTo("run.replay"));
        // These numbers choose the steps and are separate from the game's seed of 5. The file
        // stores the steps themselves, so the replay needs no such generator.
        std::mt19937 rng(11);
        recorded.begin(5);
        // Long enough to walk, fight, save, reload and quit at least once.
        while (recorded.commands() < 400)
            ASSERT_TRUE(recorded.play(recorded.randomStep(rng)));
        state = recorded.state();
        messages = recorded.messages();
        level = recorded.levelBytes();
    }
    REPLAY replay;
    std::string why;
    ASSERT_TRUE(replay_read("run.replay", replay, why)) << why;
    EXPECT_EQ(replay.mySeed, 5);
    SOAK again(nullptr, nullptr);
    ASSERT_TRUE(again.playReplay(replay));
    EXPECT_EQ(again.commands(), 400);
    EXPECT_EQ(again.state(), state);
    EXPECT_EQ(again.messages(), messages);
    // Compared as a plain truth, so a failure does not print the whole level.
    EXPECT_TRUE(again.levelBytes() == level);
}

TEST(ReplayFile, WhatIsNotAReplayIsRefusedNamingItsLine)
{
    const std::string head = "orcvale replay 1\nseed 7\n";
    // A step has four numbers, so three or five are refused. 4294967296 is one past the unsigned
    // 32-bit range and 2147483648 one past the signed one. Strings holding a NUL byte are given
    // their length, or they would end at that byte.
    const struct {
        std::string text;
        const char *line;
    } cases[] = {
        {"", "line 1"},
        {"orcvale replay 3\nseed 7\n", "line 1"},
        {"orcvale replay 1\n", "line 2"},
        {"orcvale replay 1\nseed -1\n", "line 2"},
        {"orcvale replay 1\nseed 4294967296\n", "line 2"},
        {"orcvale replay 1\nseed 7x\n", "line 2"},
        {head + "2 1 0\n", "line 3"},
        {head + "2 1 0 0 9\n", "line 3"},
        {head + "2 1 0 2147483648\n", "line 3"},
        {head + "2 1 0 0\nquit\n", "line 4"},
        {head + "2 1 0 0\nquit -5\n", "line 4"},
        {head + "2 one 0 0\n", "line 3"},
        // A step was read up to a NUL byte, so what followed it was taken for nothing.
        {head + std::string("2 1 0 0\0 junk\n", 14), "line 3"},
        {std::string("orcvale replay 1\0x\nseed 7\n", 26), "line 1"},
        {head.substr(0, 23) + std::string("\0 9\n", 4), "line 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        REPLAY replay;
        // No case contains 99, so finding it afterwards shows that a refused text left the
        // caller's seed alone.
        replay.mySeed = 99;
        std::string why;
        EXPECT_FALSE(replay_parse(c.text, replay, why));
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the line.
        EXPECT_EQ(why.rfind(c.line, 0), 0u) << why;
        EXPECT_EQ(replay.mySeed, 99);
    }
    REPLAY good;
    std::string why;
    // Both ends of the signed 32-bit range are accepted. A quit counts as a step and carries the
    // next game's seed.
    ASSERT_TRUE(replay_parse(head + "2 -1 1 0\nquit 12\n-2147483648 0 0 2147483647\n", good, why));
    ASSERT_EQ(good.mySteps.size(), 3u);
    EXPECT_EQ(good.mySteps[0].myCommand.myDX, -1);
    EXPECT_TRUE(good.mySteps[1].myQuit);
    EXPECT_EQ(good.mySteps[1].myNewSeed, 12);
    EXPECT_EQ(good.mySteps[2].myCommand.myAction, INT32_MIN);
}
