// Every file the game writes (the saved game, the settings, the ending texts), each step of
// the write made to fail in turn: the previous file stays byte for byte and no failure is
// reported as success.
#include "app/config.h"
#include "app/interface.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
enum STEP { OPEN, FCHMOD, WRITE, FSYNC, CLOSE, RENAME, NUM_STEPS };
const char *const STEP_NAMES[NUM_STEPS] = {"open", "fchmod", "write", "fsync", "close", "rename"};

// Passes every call on, writing at most a few bytes at a time so that a file takes many
// writes; fails call number myFailAt of step myFailStep with myErrno.
class FAULTY_OPS : public FILE_OPS
{
  public:
    int open(const char *path, int flags, mode_t mode) override
    {
        return fails(OPEN) ? -1 : FILE_OPS::open(path, flags, mode);
    }
    int fchmod(int fd, mode_t mode) override
    {
        return fails(FCHMOD) ? -1 : FILE_OPS::fchmod(fd, mode);
    }
    ssize_t write(int fd, const void *data, size_t n) override
    {
        return fails(WRITE) ? -1 : FILE_OPS::write(fd, data, std::min<size_t>(n, 7));
    }
    int fsync(int fd) override { return fails(FSYNC) ? -1 : FILE_OPS::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is released even when the close reports an error.
        int result = FILE_OPS::close(fd);
        return fails(CLOSE) ? -1 : result;
    }
    int rename(const char *from, const char *to) override
    {
        return fails(RENAME) ? -1 : FILE_OPS::rename(from, to);
    }

    int myCalls[NUM_STEPS] = {};
    int myFailStep = -1;
    int myFailAt = 0;
    int myErrno = EIO;

  private:
    bool fails(STEP step)
    {
        const int call = myCalls[step]++;
        if (step != myFailStep || call != myFailAt)
            return false;
        errno = myErrno;
        return true;
    }
};

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WRITER {
    const char *name;
    // Relative to the working folder.
    const char *target;
    std::function<bool(FILE_OPS &)> write;
};

class FileFaults : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orcfaultsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(mkdir((root + "/save").c_str(), 0755), 0);
        ASSERT_EQ(symlink(ORC_DATA_DIR, (root + "/data").c_str()), 0);
        ASSERT_EQ(chdir((root + "/save").c_str()), 0);
        glbFinalPax = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir("/"), 0);
        EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
    }
    std::string root;
};
} // namespace

TEST_F(FileFaults, EveryFailedStepOfEveryWriteLeavesThePreviousFile)
{
    MAP level;
    CONFIG settings;
    settings.coins.dynamic = false;
    const WRITER writers[] = {
        {"saved game", "orc.sav", [&](FILE_OPS &ops) { return level.save("orc.sav", ops); }},
        {"settings", "orc.cfg", [&](FILE_OPS &ops) { return settings.save("orc.cfg", ops); }},
        // Before, the ending was written in place: a failed write left it cut short.
        {"ending", "../ARTMSG.TXT", [](FILE_OPS &ops) { return artMessage(false, ops); }},
    };
    const std::string old = "the file of an earlier game\n";
    for (const WRITER &w : writers) {
        // A clean run counts the calls each step makes.
        FAULTY_OPS counting;
        ASSERT_TRUE(w.write(counting)) << w.name;
        const std::string written = readFile(w.target);
        ASSERT_GT(counting.myCalls[WRITE], 0);

        struct FAULT {
            int step, at, error;
        };
        std::vector<FAULT> faults;
        const int writes = int(written.size() + 6) / 7;
        for (int at : {0, writes / 2, writes - 1}) {
            faults.push_back({WRITE, at, EIO});
            faults.push_back({WRITE, at, ENOSPC});
        }
        for (int step : {OPEN, FCHMOD, FSYNC, CLOSE, RENAME})
            faults.push_back({step, 0, EIO});
        for (const FAULT &f : faults) {
            SCOPED_TRACE(std::string(w.name) + ": " + STEP_NAMES[f.step] + " number " +
                         std::to_string(f.at) + ", errno " + std::to_string(f.error));
            {
                std::ofstream(w.target, std::ios::binary) << old;
            }
            FAULTY_OPS ops;
            ops.myFailStep = f.step;
            ops.myFailAt = f.at;
            ops.myErrno = f.error;
            testing::internal::CaptureStderr();
            EXPECT_FALSE(w.write(ops));
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(readFile(w.target), old);
            EXPECT_NE(access((std::string(w.target) + ".tmp").c_str(), F_OK), 0);
        }
        // And a write that works after all of them replaces the file whole.
        FAULTY_OPS clean;
        EXPECT_TRUE(w.write(clean));
        EXPECT_EQ(readFile(w.target), written);
    }
}
