// The settings file: the exact layout written, defaults for what cannot be read, atomic saves.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/config.h"

namespace
{

// Gives each test a new folder under /tmp with a path for one settings file, and helpers that
// write it, load it with standard error captured, and read it back. Tests put text or some other
// kind of file at the path, load a CONFIG from it, save that CONFIG and compare the bytes on disk.
// Tests that go through many cases call TearDown and SetUp between them, so that no case sees the
// files of the one before.
class ConfigFile : public ::testing::Test
{
  public:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/orcvale-config-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        myDir = tmpl;
        myPath = myDir + "/orc.cfg";
    }
    // A case may have put a file, a link, a pipe or a folder at the path. rmdir takes only an
    // empty folder and unlink only the other kinds, so both are tried and the one that does not
    // fit fails without effect.
    void TearDown() override
    {
        chmod(myPath.c_str(), 0600);
        rmdir(myPath.c_str());
        unlink(myPath.c_str());
        unlink((myPath + ".bad").c_str());
        unlink((myPath + ".tmp").c_str());
        chmod(myDir.c_str(), 0700);
        rmdir(myDir.c_str());
    }

    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // caller goes on to load it. Binary mode keeps carriage returns and zero bytes as given.
    void write(const std::string &text) { std::ofstream(myPath, std::ios::binary) << text; }
    // The suffix picks a file beside the settings, as ".bad" does for the text kept aside. A file
    // that cannot be opened reads as an empty string, so a test that must tell missing from empty
    // asks access instead.
    std::string read(const std::string &suffix = "") const
    {
        std::ifstream in(myPath + suffix, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Loads the file and gives what went to standard error.
    std::string load(CONFIG &config)
    {
        testing::internal::CaptureStderr();
        config.load(myPath.c_str());
        return testing::internal::GetCapturedStderr();
    }

    // The text is a std::string because some cases hold zero bytes. The name is only a pointer, so
    // whatever owns its characters must outlive the case.
    struct UnsafeCase {
        const char *name;
        std::string text;
    };
    // The file gives the defaults with one line on standard error, and is kept whole.
    template <typename CASES> void expectDefaultsAndKept(const CASES &cases)
    {
        for (const UnsafeCase &c : cases) {
            SCOPED_TRACE(c.name);
            write(c.text);
            CONFIG config;
            std::string err = load(config);
            // Many of the texts set dynamic to false before the faulty part. Finding true here
            // shows that the settings read before the fault were dropped too, and not half
            // applied.
            EXPECT_TRUE(config.coins.dynamic);
            EXPECT_EQ(config.music.volume, 100);
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            // Saving over a malformed file reports where the old text went. That line is captured
            // only to keep it out of the test's output; its wording is checked in
            // ThePlayersFileIsNeverLost.
            testing::internal::CaptureStderr();
            EXPECT_TRUE(config.save(myPath.c_str()));
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(read(".bad"), c.text);
            // Without a new folder, the ".bad" file of this case would still be there for the next
            // one.
            TearDown();
            SetUp();
        }
    }

    // myPath lies directly inside myDir, and the kept and temporary files are myPath with ".bad"
    // or ".tmp" added, so all of them share the one folder.
    std::string myDir, myPath;
};

// Builds the exact text a save should write. The file name is put between the quotes as it is, so
// a caller must pass it already escaped: a quote in the name is given as a backslash and a quote.
std::string layout(const char *dynamic, const char *enable, const char *file, int volume,
                   const char *full, const char *numbers = "false", const char *renderer = "auto")
{
    return std::string("coins\n{\n    dynamic = ") + dynamic +
           "\n}\n\nmusic\n{\n    enable = " + enable + "\n    file = \"" + file +
           "\"\n    volume = " + std::to_string(volume) + "\n}\n\nscreen\n{\n    full = " + full +
           "\n    renderer = \"" + renderer + "\"\n}\n\nstatus\n{\n    numbers = " + numbers +
           "\n}\n\n";
}

// Loads each text without complaint, saves over it and expects the one fixed layout. Most texts
// have no status section and no renderer, so the empty message also shows that these two may be
// absent without a warning.
TEST_F(ConfigFile, SavingWritesTheLayoutWhateverTheSpacingRead)
{
    struct Case {
        const char *name;
        std::string text;
        std::string want;
    };
    // Some rows fix less obvious rules. When a key is given twice the later value wins, so the 300
    // m's replace the 300 n's. A tab is written back raw even if it was read as an escape, while a
    // raw carriage return comes back escaped. "+2147483647" loses its sign.
    const Case cases[] = {
        {"crammed on one line",
         "coins{dynamic=false}music{enable=true file=\"theme.ogg\" volume=42}screen{full=true}",
         layout("false", "true", "theme.ogg", 42, "true")},
        {"spread with tabs and blank lines",
         "\n\ncoins\n\t{\n\t\tdynamic   =   true\n\t}\n\n\n"
         "screen { full = false }\n  music {\n volume = 0\n file = \"\"\n enable = false }\n",
         layout("true", "false", "", 0, "false")},
        {"the layout itself", layout("false", "false", "a b", 7, "true"),
         layout("false", "false", "a b", 7, "true")},
        {"lines ended as on another system, behind the mark of UTF-8",
         "\xEF\xBB\xBF" "coins\r\n{\r\n    dynamic = false\r\n}\r\nmusic\r\n{\r\n    enable = true\r\n"
         "    file = \"t.ogg\"\r\n    volume = -3\r\n}\r\nscreen\r\n{\r\n    full = true\r\n}\r\n",
         layout("false", "true", "t.ogg", -3, "true")},
        {"the extremes of a whole number, one with its sign",
         "coins{dynamic=true}music{enable=false file=\"\" volume=+2147483647}screen{full=false}",
         layout("true", "false", "", INT_MAX, "false")},
        {"a section given in two parts",
         "music{volume=-2147483648}coins{dynamic=true}music{enable=false file=\"\"}"
         "screen{full=false}",
         layout("true", "false", "", INT_MIN, "false")},
        // An early game wrote a tab and a carriage return in the name as they were.
        {"a name written raw by an early game",
         "coins\n{\n    dynamic = true\n}\n\nmusic\n{\n    enable = false\n    file = \"a\tb\rc\\\"d\"\n"
         "    volume = 100\n}\n\nscreen\n{\n    full = false\n}\n\n",
         layout("true", "false", "a\tb\\rc\\\"d", 100, "false")},
        {"an escaped tab", "coins{dynamic=true}music{enable=false file=\"a\\tb\" volume=1}screen{full=false}",
         layout("true", "false", "a\tb", 1, "false")},
        {"a long name against its equals sign and after a tab",
         "coins{dynamic=false}music{enable=true file=\"" + std::string(300, 'n') +
             "\" volume = 42 file =\t\"" + std::string(300, 'm') + "\"}screen{full=true}",
         layout("false", "true", std::string(300, 'm').c_str(), 42, "true")},
        {"the numbers in the status panel shown",
         "coins{dynamic=true}music{enable=false file=\"\" volume=1}screen{full=false}"
         "status{numbers=true}",
         layout("true", "false", "", 1, "false", "true")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        CONFIG config;
        EXPECT_EQ(load(config), "");
        ASSERT_TRUE(config.save(myPath.c_str()));
        EXPECT_EQ(read(), c.want);
    }
}

// Counts the line feeds with each section's closing blank line: 5 for coins, 7 for music, 6 for
// screen and 5 for status make 23. The text comes from a CONFIG that never loaded anything, so it
// also fixes the defaults.
TEST_F(ConfigFile, TheLayoutHasTwentyThreeLines)
{
    CONFIG config;
    std::string text = config.text().buffer();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 23);
    EXPECT_EQ(text, layout("true", "false", "", 100, "false"));
}

TEST_F(ConfigFile, TheRendererComesBackAsSet)
{
    CONFIG config;
    EXPECT_STREQ(config.screen.renderer.buffer(), "auto");
    config.screen.renderer.strcpy("software");
    ASSERT_TRUE(config.save(myPath.c_str()));
    EXPECT_EQ(read(), layout("true", "false", "", 100, "false", "false", "software"));
    // This second object starts at "auto", so "software" can only have come from the file.
    CONFIG again;
    EXPECT_EQ(load(again), "");
    EXPECT_STREQ(again.screen.renderer.buffer(), "software");
}

TEST_F(ConfigFile, TheMusicFileComesBackExactly)
{
    // Puts a backslash, a quote, a line feed, a control byte and the marks of a comment after 300
    // plain characters, so that escaping is tried deep inside a long name. The string must outlive
    // the array below, which keeps a pointer into it.
    const std::string longName = std::string(300, 'x') + "\\\"\n\x05/* Long */ Song.ogg";
    // Braces, an equals sign and words such as dice and struct must be plain text once inside the
    // quotes.
    const char *names[] = {"music/Winter Song.ogg",
                           "",
                           "C:\\tunes\\a \"b\".mid",
                           "{ = }",
                           "a\nb\rc\td",
                           "dice",
                           "Roll the dice.ogg",
                           "struct [live].ogg",
                           longName.c_str()};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        CONFIG out;
        out.music.file.strcpy(name);
        ASSERT_TRUE(out.save(myPath.c_str()));
        CONFIG in;
        // The name is set to something else first, so that even the empty name has to be put there
        // by load.
        in.music.file.strcpy("something else");
        EXPECT_EQ(load(in), "");
        EXPECT_STREQ(in.music.file.buffer(), name);
    }
}

TEST_F(ConfigFile, AMissingFileGivesTheDefaultsSilently)
{
    CONFIG config;
    // Each of these differs from its default, so the checks below pass only if load resets the
    // settings itself when there is no file, rather than leaving the object as it was.
    config.coins.dynamic = false;
    config.screen.full = true;
    config.music.volume = 3;
    EXPECT_EQ(load(config), "");
    EXPECT_TRUE(config.coins.dynamic);
    EXPECT_FALSE(config.music.enable);
    EXPECT_STREQ(config.music.file.buffer(), "");
    EXPECT_EQ(config.music.volume, 100);
    EXPECT_FALSE(config.screen.full);
}

TEST_F(ConfigFile, ALackingSettingKeepsItsDefaultWithOneLineAndTheRestIsRead)
{
    struct Case {
        const char *name;
        const char *text;
        bool dynamic;
        int volume;
        bool full;
        const char *says;
    };
    // A lack differs from a fault: what is there is still applied. In the first row dynamic
    // becomes false and volume 5, and only screen.full falls back. The empty file shows that
    // several lacking settings are named together, in the order of the layout.
    const Case cases[] = {
        {"a missing section", "coins{dynamic=false}\nmusic{enable=true file=\"x\" volume=5}", false,
         5, false, "screen.full"},
        {"a missing key", "coins{}\nmusic{enable=true file=\"x\" volume=5}\nscreen{full=true}", true,
         5, true, "coins.dynamic"},
        {"empty", "", true, 100, false, "coins.dynamic, music.enable"},
        {"a line feed alone", "\n", true, 100, false, "screen.full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        CONFIG config;
        std::string err = load(config);
        // One line is expected however many settings are lacking; it must name the file as well as
        // the settings.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(myPath), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(config.coins.dynamic, c.dynamic);
        EXPECT_EQ(config.music.volume, c.volume);
        EXPECT_EQ(config.screen.full, c.full);
        // Nothing in the file went unread, so nothing is kept aside.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(config.save(myPath.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(access((myPath + ".bad").c_str(), F_OK), 0);
    }
}

TEST_F(ConfigFile, AnythingElseGivesTheDefaultsAndIsKept)
{
    // Sets dynamic to a value other than its default and leaves the music section open, so each
    // case that uses it adds its own faulty line and, where wanted, the closing brace.
    const std::string head = "coins\n{\n    dynamic = false\n}\nmusic\n{\n";
    const std::string name(300, 'a');
    // Makes 20000 openings of 11 characters and as many closing braces, 240000 characters in all.
    // A reader that called itself once for each level would need 20000 calls on the stack.
    std::string nested;
    for (int i = 0; i < 20000; i++)
        nested += "struct a { ";
    nested += std::string(20000, '}');
    // Zero bytes are added as std::string(1, '\0'), because a zero inside a literal would end the
    // text when it is made into a std::string.
    const UnsafeCase cases[] = {
        {"a bad value after good ones", "coins{dynamic=false}\nmusic{volume=maybe}\nscreen{full=true}"},
        {"a bad boolean", "coins{dynamic=perhaps}\nscreen{full=true}"},
        {"a boolean run into a word", "coins{dynamic=falsely}"},
        {"an unknown section", "coins{dynamic=false}\nvideo{x=1}\nscreen{full=true}"},
        {"an unknown key", head + "    tempo = 3\n}\n"},
        {"no equals sign", head + "    volume 3\n}\n"},
        {"a string for a number", head + "    volume = \"3\"\n}\n"},
        {"a number for a string", head + "    file = 3\n}\n"},
        {"a number in hexadecimal", head + "    volume = 0x10\n}\n"},
        {"a number with a fraction", head + "    volume = 1.5\n}\n"},
        // Caught: a volume past the range of an int wrapped round to another number.
        {"a volume one past the largest int", head + "    volume = 2147483648\n}\n"},
        {"a volume one below the smallest int", head + "    volume = -2147483649\n}\n"},
        {"a volume past a long long", head + "    volume = 99999999999999999999999\n}\n"},
        {"cut off in a key", "coins{dynamic=false}\nmusic{enab"},
        {"cut off before the closing brace", "coins{dynamic=false"},
        {"a closing brace too many", "coins{dynamic=false}}"},
        {"not a settings file at all", "\x01\x02\xff garbage"},
        {"a comment", "// mine\ncoins{dynamic=false}"},
        // The rest are files that made the console library's parser, which read this file once,
        // read or write past its buffers, hang or overflow its stack.
        {"a file of one byte", "x"},
        {"a long string with an escape the reader refuses",
         layout("false", "true", (name + "\\o").c_str(), 7, "true")},
        {"a long string cut by the line end", layout("false", "true", (name + "\n").c_str(), 7, "true")},
        {"a long string cut by the end of the file", head + "    file = \"" + name},
        {"a long string behind the end of a comment",
         head + "/* a\n\" */ file = \"" + name + "\\o\" \"\n}\n"},
        {"a long string on the line after a zero byte",
         head + "    file = \"" + std::string(1, '\0') + "\n" + name + "\\o \"\"\n}\n"},
        {"a zero byte in a string", head + "    file = \"a" + std::string(1, '\0') + "b\"\n}\n"},
        {"a name before a long string", head + "    tune \"" + name + "\"\n}\n"},
        {"a structure's name before a long string",
         head + "    screen \"" + name + "\" { full = true }\n}\n"},
        {"a long name and a shorter string",
         head + "    " + std::string(127, 't') + " \"" + std::string(130, 'a') + "\"\n}\n"},
        {"a dice value", head + "    dice roll = 1\n}\n"},
        {"a list of dice", head + "    dice[] rolls = [1]\n}\n"},
        {"an unclosed list", head + "    int[] levels = [1, 2\n}\n"},
        {"nested structures", head + nested + "\n}\n"},
    };
    expectDefaultsAndKept(cases);
}

TEST_F(ConfigFile, EveryKeptFuzzingCrasherGivesTheDefaultsAndIsKept)
{
    // Each file in this folder is one input, so a new one is tried as soon as it is put there,
    // with no change to the code.
    const std::string folder = std::string(ORC_SOURCE_DIR) + "/tests/fuzz/config_crashers";
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    while (const dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(dir);
    // An empty folder would otherwise let the test pass without trying anything.
    ASSERT_FALSE(names.empty());
    std::vector<UnsafeCase> cases;
    // The case keeps a pointer into name, so this must be a reference to the element in names and
    // not a copy. names is complete by now and is not changed again, so the pointers stay good.
    for (const std::string &name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        cases.push_back({name.c_str(), text.str()});
    }
    expectDefaultsAndKept(cases);
}

TEST_F(ConfigFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    write("old contents");
    if (geteuid() == 0) {
        // Permissions do not stop root; a folder in the way of the temporary file does.
        ASSERT_EQ(mkdir((myPath + ".tmp").c_str(), 0700), 0);
    } else {
        // Mode 0500 still lets files in the folder be found and read, but no new one be made, so
        // the save cannot create its temporary file while read below still works.
        ASSERT_EQ(chmod(myDir.c_str(), 0500), 0);
    }
    CONFIG config;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config.save(myPath.c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(read(), "old contents");
    // When run as root, a folder stands at this name, and TearDown would only try unlink on it,
    // which does not remove folders. For other users nothing is there and the call simply fails.
    rmdir((myPath + ".tmp").c_str());
}

// The player's file was lost: written over when it could not be read, was read-only or
// malformed, and a folder was reported as "Out of memory".
TEST_F(ConfigFile, ThePlayersFileIsNeverLost)
{
    const std::string good = layout("false", "true", "tune.ogg", 7, "true");
    const std::string malformed = "coins{dynamic=false}\nmusic{volume=loud}\nscreen{full=true}";
    // make puts something at the path; the rest is what should follow. An empty loadSays or
    // saveSays means that nothing may be printed. leftBehind is the text still in the file after a
    // refused save, null where no ordinary settings file is left, and bad is the text expected in
    // ".bad", null for no such file.
    struct Case {
        const char *name;
        std::function<void(ConfigFile &)> make;
        bool dynamic;
        const char *loadSays;
        bool saved;
        const char *saveSays;
        const char *leftBehind;
        const char *bad;
    };
    // The unreadable row is a link to its own name, which no user can open. Opening a pipe for
    // reading normally waits for a writer, and /dev/zero never ends, so load must refuse both by
    // their kind. The sparse file is first created empty by write and then stretched to 1 << 30
    // bytes, one gibibyte, without filling the disk.
    std::vector<Case> cases = {
        {"missing", [](ConfigFile &) {}, true, "", true, "", nullptr, nullptr},
        {"unreadable", [](ConfigFile &t) { ASSERT_EQ(symlink("orc.cfg", t.myPath.c_str()), 0); },
         true, "cannot be read", false, "could not be read, so it is left as it is", nullptr,
         nullptr},
        {"read-only",
         [&](ConfigFile &t) {
             t.write(good);
             // Replacing a file by renaming another over it needs write permission on the folder
             // only, so the save has to look at the file's own mode to respect this.
             ASSERT_EQ(chmod(t.myPath.c_str(), 0444), 0);
         },
         false, "", false, "is read-only, so it is left as it is", good.c_str(), nullptr},
        {"a folder", [](ConfigFile &t) { ASSERT_EQ(mkdir(t.myPath.c_str(), 0700), 0); }, true,
         "not a regular file", false, "could not be read, so it is left as it is", nullptr,
         nullptr},
        {"a pipe no one writes to",
         [](ConfigFile &t) { ASSERT_EQ(mkfifo(t.myPath.c_str(), 0600), 0); }, true,
         "not a regular file", false, "could not be read, so it is left as it is", nullptr,
         nullptr},
        {"a link to a device read for ever",
         [](ConfigFile &t) { ASSERT_EQ(symlink("/dev/zero", t.myPath.c_str()), 0); }, true,
         "not a regular file", false, "could not be read, so it is left as it is", nullptr,
         nullptr},
        {"a sparse file larger than any settings",
         [](ConfigFile &t) { ASSERT_EQ(truncate((t.write(""), t.myPath.c_str()), 1 << 30), 0); },
         true, "larger than", false, "could not be read, so it is left as it is", nullptr, nullptr},
        {"malformed in the middle", [&](ConfigFile &t) { t.write(malformed); }, true,
         "the defaults are used", true, "its text is kept in", nullptr, malformed.c_str()},
    };
    // Permissions do not stop root, who is refused by the link that loops above instead.
    if (geteuid() != 0)
        cases.push_back({"not permitted",
                         [&](ConfigFile &t) {
                             t.write(good);
                             ASSERT_EQ(chmod(t.myPath.c_str(), 0), 0);
                         },
                         true, "Permission denied", false,
                         "could not be read, so it is left as it is", good.c_str(), nullptr});
    else
        std::printf("The settings file without read permission is not tried as root.\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make(*this);
        CONFIG config;
        std::string err = load(config);
        EXPECT_EQ(config.coins.dynamic, c.dynamic);
        EXPECT_EQ(err.find("Out of memory"), std::string::npos) << err;
        // The count carries the check for silent cases: searching for an empty string succeeds in
        // any text, so the search below proves nothing when loadSays is empty.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), *c.loadSays ? 1 : 0) << err;
        EXPECT_NE(err.find(c.loadSays), std::string::npos) << err;

        testing::internal::CaptureStderr();
        EXPECT_EQ(config.save(myPath.c_str()), c.saved);
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), *c.saveSays ? 1 : 0) << err;
        EXPECT_NE(err.find(c.saveSays), std::string::npos) << err;
        // What was there before stays: the loop stays a link, the folder a folder.
        struct stat st;
        // lstat looks at the link itself, so neither the loop nor the link to the device counts as
        // regular. The size limit leaves out the sparse file, which is a regular file but has no
        // text to compare.
        bool regular = lstat(myPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                       size_t(st.st_size) < CONFIG_MAX_BYTES;
        EXPECT_EQ(regular, c.saved || c.leftBehind);
        if (c.saved) {
            // The rows that save are the missing file and the malformed one, and both expect the
            // defaults. The malformed text says dynamic=false, so this also shows that none of it
            // leaked into the new file.
            EXPECT_EQ(read(), layout(c.dynamic ? "true" : "false", "false", "", 100, "false"));
        } else if (c.leftBehind) {
            EXPECT_EQ(read(), c.leftBehind);
        }
        // Both ways matter: the malformed text must be kept, and the other cases must not leave a
        // ".bad" file behind.
        EXPECT_EQ(access((myPath + ".bad").c_str(), F_OK) == 0, c.bad != nullptr);
        if (c.bad) {
            EXPECT_EQ(read(".bad"), c.bad);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ConfigFile, ASaveLeavesNoTemporaryFile)
{
    CONFIG config;
    config.coins.dynamic = false;
    ASSERT_TRUE(config.save(myPath.c_str()));
    // access gives 0 for a file that exists, so any other result means the temporary name is gone.
    // The check after it shows that the settings did reach their own path.
    EXPECT_NE(access((myPath + ".tmp").c_str(), F_OK), 0);
    EXPECT_EQ(read(), layout("false", "false", "", 100, "false"));
}

} // namespace
