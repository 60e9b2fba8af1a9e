// Games played one after another in one process end as each does alone: the soak's seeds, and
// a seed's run taken from the middle of a soak and replayed in a process of its own.
#include "soak_run.h"

#include "core/text.h"
#include "engine/replay.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ENDING {
    std::string state, level;
};

// The seed's run as the soak plays it, recorded to path.
ENDING playSeed(long seed, long commands, const std::string &path)
{
    SOAK soak(nullptr, nullptr);
    EXPECT_TRUE(soak.recordTo(path));
    std::mt19937 rng = soak_stepsOf(seed);
    soak.begin(seed);
    while (soak.commands() < commands && soak.play(soak.randomStep(rng)))
        ;
    EXPECT_EQ(soak.faults(), std::vector<std::string>()) << "seed " << seed;
    return {soak.state(), soak.levelBytes()};
}

bool writeAll(int fd, const std::string &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// The recorded run replayed in a child process that has played nothing before it.
ENDING replayAlone(const std::string &path)
{
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        REPLAY recorded;
        std::string why;
        bool good = replay_read(path, recorded, why);
        std::string out;
        if (good) {
            SOAK soak(nullptr, nullptr);
            good = soak.playReplay(recorded);
            out = soak.state() + '\n' + soak.levelBytes();
        }
        _exit(good && writeAll(pipeEnds[1], out) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string all;
    char buffer[65536];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replay of " << path;
    size_t line = all.find('\n');
    if (line == std::string::npos)
        return {};
    return {all.substr(0, line), all.substr(line + 1)};
}

class SeedSequenceTest : public ::testing::Test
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
        char pattern[] = "/tmp/orcseedsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(pattern), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir("/"), 0);
        EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    std::string folder;
};
} // namespace

TEST_F(SeedSequenceTest, EachSeedOfASoakEndsAsItsRunAloneDoes)
{
    // Caught: the clock, the ids, the last saying and the breeding time ran on from one game
    // into the next, so that a seed found failing late in a soak did not fail when replayed.
#ifdef ORC_SANITIZED
    const long COMMANDS = 150;
#else
    const long COMMANDS = 600;
#endif
    const long FIRST = 21;
    const int SEEDS = 4;
    std::vector<ENDING> inSequence;
    for (int i = 0; i < SEEDS; i++)
        inSequence.push_back(
            playSeed(FIRST + i, COMMANDS, folder + "/seed" + std::to_string(i) + ".replay"));
    for (int i = 1; i < SEEDS; i++) {
        SCOPED_TRACE("seed " + std::to_string(FIRST + i) + ", after " + std::to_string(i) +
                     " others");
        const ENDING alone = replayAlone(folder + "/seed" + std::to_string(i) + ".replay");
        EXPECT_EQ(alone.state, inSequence[size_t(i)].state);
        EXPECT_TRUE(alone.level == inSequence[size_t(i)].level) << "the levels' bytes differ";
    }
}
