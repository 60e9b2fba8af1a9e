// Scratch folders: a run's own folder is held while it lives, and the folders of killed runs go.
#include "core/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Checks SCRATCH_DIR and scratch_removeStale against real folders under a temporary parent made
// anew for each test. The first test lays out one folder by hand, makes a scratch folder of the
// kind "replay" beside it, and looks whether that making removed the first. The second forks a
// child that holds a folder, kills it, and compares what a sweep removes before and after. A
// folder must be both old and unheld to go, so age() backdates it, and flock marks it as held
// until its holder closes it or dies.
bool exists(const std::string &path)
{
    struct stat st;
    // lstat looks at the link itself, so a link counts as present whatever became of its target.
    return lstat(path.c_str(), &st) == 0;
}

// As a run left it an hour ago.
void age(const std::string &path)
{
    struct timeval old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes(path.c_str(), old), 0);
}

class ScratchDirTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/orcscratchXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        parent = pattern;
    }
    void TearDown() override
    {
        EXPECT_EQ(std::system(("rm -rf '" + parent + "'").c_str()), 0);
    }
    std::string parent;
};

} // namespace

TEST_F(ScratchDirTest, AFolderLeftByAKilledRunIsRemovedAndNoOtherIs)
{
    // Caught: a replay or a soak killed with -9 left its folder for good.
    struct Case {
        const char *name;
        const char *folder;
        std::function<void(const std::string &path, int &held)> make;
        bool removed;
    };
    const Case cases[] = {
        {"the folder of a run that was killed, with what it wrote", "replay.a1b2c3",
         [](const std::string &path, int &) {
             ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
             ASSERT_EQ(mkdir((path + "/orc.sav").c_str(), 0700), 0);
             std::fclose(std::fopen((path + "/orc.cfg").c_str(), "w"));
             // Ageing comes last, because creating an entry inside a folder sets that folder's
             // modification time to now.
             age(path);
         },
         true},
        {"the folder of a run still playing", "replay.d4e5f6",
         [](const std::string &path, int &held) {
             ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
             age(path);
             // The lock lasts as long as this descriptor, so it is handed back through held and
             // closed after the checks. flock ties a lock to one opening of the folder, so a
             // second opening in this same process still finds it taken.
             held = open(path.c_str(), O_RDONLY | O_DIRECTORY);
             ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
         },
         false},
        {"a folder only just made, not yet held", "replay.g7h8i9",
         [](const std::string &path, int &) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, false},
        {"a folder of another kind", "demo.a1b2c3",
         [](const std::string &path, int &) {
             ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
             age(path);
         },
         false},
        {"a longer name", "replay.a1b2c3d",
         [](const std::string &path, int &) {
             ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
             age(path);
         },
         false},
        {"a link to a folder elsewhere", "replay.j0k1l2",
         [this](const std::string &path, int &) {
             const std::string elsewhere = parent + "/elsewhere";
             ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
             age(elsewhere);
             ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = parent + "/" + c.folder;
        int held = -1;
        c.make(path, held);
        SCRATCH_DIR mine;
        // No sweep is called here: making the new folder is what has to clear the stale one.
        ASSERT_TRUE(mine.make(parent, "replay"));
        EXPECT_EQ(exists(path), !c.removed);
        EXPECT_TRUE(mine.remove());
        EXPECT_FALSE(exists(mine.path()));
        if (held >= 0)
            close(held);
        // The star stands outside the quotes so that the shell expands it: the parent stays and
        // the next case starts with it empty.
        ASSERT_EQ(std::system(("rm -rf '" + parent + "'/*").c_str()), 0);
    }
}

TEST_F(ScratchDirTest, ARunKilledWithItsFolderLeavesItForTheNextToRemove)
{
    // The child sends its folder's name through this pipe, and the parent's read waits until the
    // folder is made.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SCRATCH_DIR folder;
        if (!folder.make(parent, "orcsoak"))
            _exit(1);
        (void)!write(ready[1], folder.path().c_str(), folder.path().size());
        // The child stays here holding its folder until SIGKILL, which lets no destructor run to
        // tidy up.
        pause();
        _exit(0);
    }
    // With this copy of the write end closed, a child that exits early ends the read with 0
    // instead of leaving it waiting for good.
    close(ready[1]);
    char name[4096] = {};
    ASSERT_GT(read(ready[0], name, sizeof name - 1), 0);
    close(ready[0]);
    const std::string left = name;
    // Made old, so that only the hold can save it from the first sweep.
    age(left);
    // Still held while the run lives.
    EXPECT_EQ(scratch_removeStale(parent, "orcsoak"), 0);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Once the child is reaped its descriptors are closed and its lock is gone, so the second
    // sweep cannot run too early.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(exists(left));
    EXPECT_EQ(scratch_removeStale(parent, "orcsoak"), 1);
    EXPECT_FALSE(exists(left));
}
