// The game's own replay, through the play loop's frame on the real console, reaches the level,
// square and messages the soak reached playing the same recorded run.
#include "soak_run.h"

#include "app/cmdline.h"
#include "app/interface.h"
#include "app/replay_play.h"
#include "core/text.h"
#include "engine/replay.h"
#include "ui/msg_history.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
struct RECORDED {
    std::string state, messages, level;
};

// Played by the soak in a folder of its own, recorded to path.
RECORDED recordRun(const std::string &path, long seed, long commands)
{
    RECORDED run;
    EXPECT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
    {
        SOAK soak(nullptr, nullptr);
        EXPECT_TRUE(soak.recordTo(path));
        std::mt19937 rng(uint32_t(seed) + 7);
        soak.begin(seed);
        while (soak.commands() < commands && soak.play(soak.randomStep(rng)))
            ;
        EXPECT_EQ(soak.faults(), std::vector<std::string>());
        run = {soak.state(), soak.messages(), soak.levelBytes()};
    }
    // The game loads both again, from its own folder.
    MAP::clearFragments();
    text_clear();
    return run;
}

class GameReplayTest : public ::testing::Test
{
  protected:
    // A game directory as the launcher makes it, with the soak's folder beside "save".
    void SetUp() override
    {
        char pattern[] = "/tmp/orcgamereplayXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char *name : {"text.txt", "rooms", "font.png", "fonts"})
            ASSERT_EQ(symlink((ORC_SOURCE_DIR "/game/" + std::string(name)).c_str(),
                              (root + "/" + name).c_str()),
                      0);
        ASSERT_EQ(mkdir((root + "/save").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/soak").c_str(), 0700), 0);
        ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
        ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
        // The history is the process's, as a game's is: an earlier run's lines are not this
        // game's.
        msg_history().clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir("/"), 0);
        EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
    }
    std::string root;
};
} // namespace

TEST_F(GameReplayTest, ReachesTheSoaksLevelSquareAndMessages)
{
    const std::string file = root + "/run.replay";
    ASSERT_EQ(chdir((root + "/soak").c_str()), 0);
    // Long enough to walk, fight, shop, save, reload and quit at least once.
    const RECORDED soak = recordRun(file, 3, 300);
    REPLAY replay;
    std::string why;
    ASSERT_TRUE(replay_read(file, replay, why)) << why;

    ASSERT_EQ(chdir((root + "/save").c_str()), 0);
    COMMAND_LINE options;
    options.replayFile = file;
    options.hasSeed = true;
    options.seed = replay.mySeed;
    options.cellW = 12;
    options.cellH = 20;
    ASSERT_TRUE(startUp(options));
    REPLAY_PACE pace;
    pace.stepMs = pace.popupMs = 0;
    const REPLAY_RESULT result = playReplay(replay, pace);
    EXPECT_EQ(result.played, replay.mySteps.size());
    EXPECT_EQ(replay_describe(glbMap), soak.state);
    EXPECT_TRUE(glbMap && glbMap->saveBytes() == soak.level);
    const std::vector<std::string> shown = msg_history().lines();
    EXPECT_GT(shown.size(), 50u);
    // The soak's messages as the history keeps them, repeated turns folded into one.
    MSG_HISTORY folded;
    folded.appendText(soak.messages.c_str());
    std::vector<std::string> recorded = folded.lines();
    if (recorded.size() > shown.size())
        recorded.erase(recorded.begin(), recorded.end() - long(shown.size()));
    EXPECT_EQ(shown, recorded);
    quitGame();
}
