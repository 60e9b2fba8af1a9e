// Every reader of outside files given a hostile path, and every writer a planted link or a mode
// to keep: a reader refuses at once with its reason, never hanging or aborting; a writer never
// writes through what is planted at its temporary file, and keeps the mode it found.
#include "app/config.h"
#include "app/interface.h"
#include "app/morgue.h"
#include "core/checked_file.h"
#include "core/data_dir.h"
#include "core/text.h"
#include "engine/replay.h"
#include "world/fragment.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

struct HOSTILE {
    const char *name;
    std::function<void(const std::string &path)> make;
    // Words of the reason a reader gives.
    const char *why;
};

// Every kind, made at a path.
std::vector<HOSTILE> hostileKinds()
{
    std::vector<HOSTILE> kinds = {
        {"a pipe no one writes to", [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a folder", [](const std::string &p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
         "not a regular file"},
        {"a link to a device read for ever",
         [](const std::string &p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
         "not a regular file"},
        {"a sparse file past every cap",
         [](const std::string &p) {
             writeFile(p, "");
             ASSERT_EQ(truncate(p.c_str(), off_t(1) << 30), 0);
         },
         "larger than"},
        // Root reads a file of mode 0 all the same; a loop of links fails the open for anyone.
        {"a link that loops", [](const std::string &p) { ASSERT_EQ(symlink(p.c_str(), p.c_str()), 0); },
         "Too many levels of symbolic links"},
    };
    // Root reads it all the same: as root the reader is run as nobody (readAs).
    kinds.push_back({"a file without read permission",
                     [](const std::string &p) {
                         writeFile(p, "x");
                         ASSERT_EQ(chmod(p.c_str(), 0), 0);
                     },
                     "Permission denied"});
    return kinds;
}

// A game folder with its save folder, the working folder of the game, and the shipped data.
class HostileFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orchostileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(mkdir((root + "/save").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root + "/data").c_str(), 0755), 0);
        ASSERT_EQ(chdir((root + "/save").c_str()), 0);
        unsetenv(DATA_DIR_VARIABLE);

    }
    void TearDown() override
    {
        unsetenv(DATA_DIR_VARIABLE);
        EXPECT_EQ(chdir("/"), 0);
        EXPECT_EQ(std::system(("chmod -R u+rwx '" + root + "'; rm -rf '" + root + "'").c_str()), 0);
    }
    std::string root;
};

struct READER {
    const char *name;
    // Where the file lies in the game folder.
    const char *file;
    // Reads path, checking it was refused for the reason given.
    std::function<void(const std::string &path, const char *why)> read;
};

std::string captured(const std::function<void()> &run)
{
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

// Runs read; when asked to and the tests run as root, in a child that has dropped to nobody,
// the game folder opened to it, so that permissions hold. The child's failures are its own
// output, and fail the test through its status.
void readAs(bool asNobody, const std::function<void()> &read)
{
    if (!asNobody || geteuid() != 0) {
        read();
        return;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        read();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        std::printf("No user id could be dropped to; the unreadable file was not tried.\n");
    else
        EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

TEST_F(HostileFiles, EveryReaderRefusesAHostileFileAtOnceWithItsReason)
{
    // Caught: a pipe at any of them hung the program, a link to /dev/zero aborted it, and a
    // folder at the settings file was reported as "Out of memory".
    const READER readers[] = {
        {"the settings", "orc.cfg",
         [](const std::string &path, const char *why) {
             CONFIG config;
             config.coins.dynamic = false;
             std::string said = captured([&] { config.load(path.c_str()); });
             EXPECT_NE(said.find(why), std::string::npos) << said;
             EXPECT_TRUE(config.coins.dynamic);
         }},
        {"the saved game", "save/orc.sav",
         [](const std::string &path, const char *why) {
             const mode_t kind = modeOf(path) & S_IFMT;
             SAVE_REFUSAL refusal;
             std::string said;
             said = captured([&] { EXPECT_EQ(MAP::load(path.c_str(), &refusal), nullptr); });
             EXPECT_NE(refusal.why.find(why), std::string::npos) << refusal.why;
             // Kept aside as it was, whatever it is, and said so once it is there.
             EXPECT_EQ(refusal.keptAs, path + ".damaged");
             EXPECT_EQ(modeOf(path + ".damaged") & S_IFMT, kind);
             EXPECT_EQ(modeOf(path), 0u);
             EXPECT_NE(said.find("kept as " + path + ".damaged"), std::string::npos) << said;
         }},
        {"the text database", "text.txt",
         [](const std::string &path, const char *why) {
             std::string said = captured([&] { EXPECT_FALSE(text_loadfile(path.c_str())); });
             EXPECT_NE(said.find(why), std::string::npos) << said;
         }},
        {"a room fragment", "rooms/village.map",
         [](const std::string &path, const char *why) {
             EXPECT_EXIT(FRAGMENT f(path.c_str()), testing::ExitedWithCode(255),
                         std::string("Cannot read the map fragment .*") + why);
         }},
        {"the ending data", "data/game.dat",
         [this](const std::string &path, const char *why) {
             setenv(DATA_DIR_VARIABLE, root.c_str(), 1);
             std::string said = captured([&] { EXPECT_FALSE(artMessage(false)); });
             EXPECT_NE(said.find(why), std::string::npos) << said;
             EXPECT_EQ(modeOf(root + "/ARTMSG.TXT"), 0u);
             (void)path;
         }},
        {"a font, checked before the console library opens it by name", "font.png",
         [](const std::string &path, const char *why) {
             CHECKED_READ checked = file_checkReadable(path, 8 << 20);
             EXPECT_FALSE(checked);
             EXPECT_NE(checked.why.find(why), std::string::npos) << checked.why;
         }},
        {"a replay", "recorded.replay",
         [](const std::string &path, const char *why) {
             REPLAY replay;
             std::string said;
             EXPECT_FALSE(replay_read(path, replay, said));
             // The replay names its own cap.
             if (std::string(why) != "larger than")
                 EXPECT_NE(said.find(why), std::string::npos) << said;
             else
                 EXPECT_NE(said.find("too large"), std::string::npos) << said;
         }},
    };
    // Nobody may pass through the game folder and move a saved game aside in save/.
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(chmod((root + "/save").c_str(), 0777), 0);
    for (const READER &reader : readers) {
        for (const HOSTILE &kind : hostileKinds()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + kind.name);
            std::string path = root + "/" + reader.file;
            mkdir((root + "/rooms").c_str(), 0755);
            kind.make(path);
            readAs(std::string(kind.why) == "Permission denied",
                   [&] { reader.read(path, kind.why); });
            ASSERT_EQ(std::system(("rm -rf '" + path + "' '" + path + ".damaged'").c_str()), 0);
        }
    }
}

struct WRITER {
    const char *name;
    // The file written, in the game folder.
    const char *target;
    std::function<bool(const std::string &root)> write;
};

TEST_F(HostileFiles, EveryWriterCreatesItsTemporaryFileNewAndKeepsTheMode)
{
    ASSERT_EQ(rmdir((root + "/data").c_str()), 0);
    ASSERT_EQ(symlink(ORC_DATA_DIR, (root + "/data").c_str()), 0);
    const WRITER writers[] = {
        {"the saved game", "save/orc.sav",
         [](const std::string &) {
             MAP level;
             return level.save(MAP::SAVE_FILE);
         }},
        {"the settings", "orc.cfg",
         [](const std::string &) {
             CONFIG config;
             return config.save("../orc.cfg");
         }},
        // The text of a malformed settings file, kept with that file's mode.
        {"the settings kept aside", "orc.cfg.bad",
         [](const std::string &root) {
             const std::string bad = root + "/orc.cfg.bad";
             writeFile("../orc.cfg", "not settings");
             if (modeOf(bad))
                 chmod("../orc.cfg", modeOf(bad) & 07777);
             CONFIG config;
             config.load("../orc.cfg");
             return config.save("../orc.cfg") && readFile(bad) == "not settings";
         }},
        {"the ending", "ARTMSG.TXT", [](const std::string &) { return artMessage(false); }},
    };
    for (const WRITER &w : writers) {
        const std::string target = root + "/" + w.target;
        const std::string tmp = target + ".tmp";
        const std::string victim = root + "/victim";
        struct PLANT {
            const char *name;
            std::function<void()> make;
        };
        // Caught: a link planted at the temporary file had its target overwritten, and was then
        // renamed into place.
        const PLANT plants[] = {
            {"a link to a file of the player's",
             [&] {
                 writeFile(victim, "the player's own file");
                 ASSERT_EQ(symlink(victim.c_str(), tmp.c_str()), 0);
             }},
            {"a link to where a file would be made",
             [&] { ASSERT_EQ(symlink(victim.c_str(), tmp.c_str()), 0); }},
            {"a temporary file left by a write that was cut off", [&] { writeFile(tmp, "half"); }},
        };
        for (const PLANT &plant : plants) {
            SCOPED_TRACE(std::string(w.name) + ", " + plant.name);
            plant.make();
            const std::string before = readFile(victim);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(w.write(root));
            testing::internal::GetCapturedStderr();
            EXPECT_TRUE(S_ISREG(modeOf(target)));
            EXPECT_EQ(readFile(victim), before);
            EXPECT_EQ(modeOf(tmp), 0u);
            std::remove(victim.c_str());
            std::remove(target.c_str());
        }
        // Caught: a rewritten file took the default mode, so a "chmod 600" was undone.
        for (mode_t mode : {mode_t(0600), mode_t(0664)}) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "%04o", unsigned(mode));
            SCOPED_TRACE(std::string(w.name) + ", mode " + octal);
            writeFile(target, "an earlier file");
            ASSERT_EQ(chmod(target.c_str(), mode), 0);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(w.write(root));
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(modeOf(target) & 07777, mode);
            EXPECT_NE(readFile(target), "an earlier file");
            std::remove(target.c_str());
        }
        std::remove((root + "/orc.cfg").c_str());
    }
}

TEST_F(HostileFiles, ADamagedSaveKeptBeforeIsNeverReplaced)
{
    // Caught: a second damaged save was renamed over the first one kept.
    writeFile("orc.sav.damaged", "the first");
    writeFile("orc.sav.damaged.1", "the second");
    writeFile("orc.sav", "the third, damaged too");
    SAVE_REFUSAL refusal;
    testing::internal::CaptureStderr();
    EXPECT_EQ(MAP::load(MAP::SAVE_FILE, &refusal), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refusal.keptAs, "orc.sav.damaged.2");
    EXPECT_EQ(readFile("orc.sav.damaged"), "the first");
    EXPECT_EQ(readFile("orc.sav.damaged.1"), "the second");
    EXPECT_EQ(readFile("orc.sav.damaged.2"), "the third, damaged too");
    EXPECT_NE(said.find("kept as orc.sav.damaged.2"), std::string::npos) << said;
}

TEST_F(HostileFiles, ARecordOfTheGameIsNeverWrittenThroughALinkedFolder)
{
    // Caught: a link planted at morgue/ took the record of a game out of the game folder.
    const std::string elsewhere = root + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(symlink(elsewhere.c_str(), (root + "/morgue").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(morgue_write(root + "/morgue", "20270103-120000", "the record\n"), "");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is not a folder"), std::string::npos) << said;
    EXPECT_EQ(modeOf(elsewhere + "/orcvale-20270103-120000.txt"), 0u);
}

TEST_F(HostileFiles, ASaveWithoutReadPermissionIsKeptAsideNotWrittenOver)
{
    // Caught: a saved game the player could not read was written over by the next save.
    writeFile("orc.sav", "a saved game");
    ASSERT_EQ(chmod("orc.sav", 0), 0);
    // Permissions do not stop root, so root tries it as nobody, in a child.
    auto tryIt = [] {
        SAVE_REFUSAL refusal;
        testing::internal::CaptureStderr();
        MAP *map = MAP::load(MAP::SAVE_FILE, &refusal);
        testing::internal::GetCapturedStderr();
        return map == nullptr && refusal.why == "Permission denied" &&
               refusal.keptAs == "orc.sav.damaged";
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(tryIt());
    } else {
        ASSERT_EQ(chmod(".", 0777), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            _exit(dropped ? (tryIt() ? 0 : 1) : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            GTEST_SKIP() << "no user id could be dropped to";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(modeOf("orc.sav"), 0u);
    ASSERT_EQ(chmod("orc.sav.damaged", 0600), 0);
    EXPECT_EQ(readFile("orc.sav.damaged"), "a saved game");
}
