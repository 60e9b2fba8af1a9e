// The settings file: the exact layout written, defaults for what cannot be read, atomic saves.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/config.h"

namespace
{

// Gives a test a new folder and a settings path inside it where no file exists yet. Some tests
// that run a table call TearDown and SetUp between rows, so that a row does not meet the .bad copy
// or the odd file of the row before; myDir and myPath change each time.
class ConfigFile : public ::testing::Test
{
  public:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the six X's, so this must be an array that can be
        // changed, not a pointer to a literal.
        char tmpl[] = "/tmp/orcvale-config-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        myDir = tmpl;
        myPath = myDir + "/orc.cfg";
    }
    void TearDown() override
    {
        // The path may hold a folder, a link or a plain file, depending on the case. rmdir takes
        // only an empty folder and unlink the other two, so both are tried and the failure of the
        // one that does not fit is ignored.
        rmdir(myPath.c_str());
        unlink(myPath.c_str());
        unlink((myPath + ".bad").c_str());
        unlink((myPath + ".tmp").c_str());
        chmod(myDir.c_str(), 0700);
        rmdir(myDir.c_str());
    }

    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next call reads it. What the file held before is replaced.
    void write(const std::string &text) { std::ofstream(myPath, std::ios::binary) << text; }
    // The suffix picks a neighbour of the settings file, as ".bad" for the kept copy. A file that
    // cannot be opened gives an empty string, the same as an empty file, so tests that must tell
    // them apart use access or stat.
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
        // Only one capture of standard error can be open at a time, so load must not be called
        // between a test's own CaptureStderr and GetCapturedStderr.
        testing::internal::CaptureStderr();
        config.load(myPath.c_str());
        return testing::internal::GetCapturedStderr();
    }

    // The text is a std::string because some rows hold a zero byte, where a C string would end.
    // For the same reason those rows build the byte with std::string(1, '\0').
    struct UnsafeCase {
        const char *name;
        std::string text;
    };
    // The file gives the defaults with one line on standard error, and is kept whole.
    template <size_t N> void expectDefaultsAndKept(const UnsafeCase (&cases)[N])
    {
        for (const UnsafeCase &c : cases) {
            SCOPED_TRACE(c.name);
            write(c.text);
            CONFIG config;
            std::string err = load(config);
            // Each text passed in sets dynamic to false ahead of the place where it goes wrong, so
            // true here shows that the file was refused as a whole and not read up to that place.
            EXPECT_TRUE(config.coins.dynamic);
            EXPECT_EQ(config.music.volume, 100);
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            // What the save says is dropped here; ThePlayersFileIsNeverLost checks its wording.
            testing::internal::CaptureStderr();
            EXPECT_TRUE(config.save(myPath.c_str()));
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(read(".bad"), c.text);
            // A new folder for the next row, or its check of .bad could meet this row's copy.
            TearDown();
            SetUp();
        }
    }

    std::string myDir, myPath;
};

// Builds the expected file. The file name goes in as given, without escaping, so a caller can also
// use it to make a broken text, as with a name that ends in a backslash and an o.
std::string layout(const char *dynamic, const char *enable, const char *file, int volume,
                   const char *full)
{
    return std::string("coins\n{\n    dynamic = ") + dynamic +
           "\n}\n\nmusic\n{\n    enable = " + enable + "\n    file = \"" + file +
           "\"\n    volume = " + std::to_string(volume) + "\n}\n\nscreen\n{\n    full = " + full +
           "\n}\n\n";
}

TEST_F(ConfigFile, SavingWritesTheLayoutWhateverTheSpacingRead)
{
    struct Case {
        const char *name;
        std::string text;
        std::string want;
    };
    // The second row gives the music settings in another order, yet the wanted text has them in
    // the fixed one. The last row gives file twice, 300 n's and then 300 m's, and wants the m's:
    // the later value wins.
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
        {"a long name against its equals sign and after a tab",
         "coins{dynamic=false}music{enable=true file=\"" + std::string(300, 'n') +
             "\" volume = 42 file =\t\"" + std::string(300, 'm') + "\"}screen{full=true}",
         layout("false", "true", std::string(300, 'm').c_str(), 42, "true")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        CONFIG config;
        EXPECT_EQ(load(config), "");
        // The save goes over the file just loaded, so the text read back is the new one. For the
        // row that holds the layout itself, the two must be equal.
        ASSERT_TRUE(config.save(myPath.c_str()));
        EXPECT_EQ(read(), c.want);
    }
}

TEST_F(ConfigFile, TheLayoutHasSeventeenLines)
{
    CONFIG config;
    std::string text = config.text().buffer();
    // Counting the blank line after each structure, coins takes 5 lines, music 7 and screen 5,
    // which makes 17.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
    EXPECT_EQ(text, layout("true", "false", "", 100, "false"));
}

TEST_F(ConfigFile, TheMusicFileComesBackExactly)
{
    // The hex escape ends at the slash, which is no hex digit, so this is byte 5 followed by the
    // slash and star that would open a comment outside a string.
    const std::string longName = std::string(300, 'x') + "\\\"\n\x05/* Long */ Song.ogg";
    // Words such as dice and struct, and the braces and brackets, are refused or have a meaning
    // outside quotes; inside a name they must be plain text.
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
        // A new CONFIG already has an empty name, so without this the empty row would pass even if
        // load did not set it.
        in.music.file.strcpy("something else");
        EXPECT_EQ(load(in), "");
        EXPECT_STREQ(in.music.file.buffer(), name);
    }
}

TEST_F(ConfigFile, AMissingFileGivesTheDefaultsSilently)
{
    CONFIG config;
    // These three are moved off their defaults first, so the checks below show that load puts the
    // defaults back when there is no file, rather than leaving the settings as they were.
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

TEST_F(ConfigFile, WhatCannotBeReadKeepsItsDefaultWithOneLine)
{
    struct Case {
        const char *name;
        const char *text;
        bool dynamic;
        int volume;
        bool full;
    };
    // Reading stops at the first thing it cannot take: in the first row dynamic=false comes before
    // the bad volume and is kept, while full=true comes after it and stays false. Something merely
    // left out does not stop it: after an empty coins, volume 5 and full=true are still read.
    const Case cases[] = {
        {"a bad value stops the reading",
         "coins{dynamic=false}\nmusic{volume=maybe}\nscreen{full=true}", false, 100, false},
        {"a bad boolean is not taken", "coins{dynamic=perhaps}\nscreen{full=true}", true, 100,
         false},
        {"a missing structure", "coins{dynamic=false}\nmusic{enable=true file=\"x\" volume=5}",
         false, 5, false},
        {"a missing property", "coins{}\nmusic{enable=true file=\"x\" volume=5}\nscreen{full=true}",
         true, 5, true},
        {"an unknown structure", "coins{dynamic=false}\nvideo{x=1}\nscreen{full=true}", false, 100,
         false},
        {"cut off", "coins{dynamic=false}\nmusic{enab", false, 100, false},
        {"not a settings file at all", "\x01\x02\xff garbage", true, 100, false},
        {"empty", "", true, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        CONFIG config;
        std::string err = load(config);
        // One line for each file, however much of it was left unread. The empty file gets its line
        // too, unlike a missing one, which is silent.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(myPath), std::string::npos) << err;
        EXPECT_EQ(config.coins.dynamic, c.dynamic);
        EXPECT_EQ(config.music.volume, c.volume);
        EXPECT_EQ(config.screen.full, c.full);
    }
}

TEST_F(ConfigFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    write("old contents");
    if (geteuid() == 0) {
        // Permissions do not stop root; a folder in the way of the temporary file does.
        ASSERT_EQ(mkdir((myPath + ".tmp").c_str(), 0700), 0);
    } else {
        // Mode 0500 still lets the folder be entered and the old file be read, but no new file can
        // be made in it, so the temporary file cannot be opened.
        ASSERT_EQ(chmod(myDir.c_str(), 0500), 0);
    }
    CONFIG config;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config.save(myPath.c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The old text must be whole, not cut short or partly written over.
    EXPECT_EQ(read(), "old contents");
    // TearDown only unlinks the .tmp path, which does not remove a folder, so the one made for
    // root goes here.
    rmdir((myPath + ".tmp").c_str());
}

// The player's file was lost: written over when it could not be read, was read-only or
// malformed, and a folder was reported as "Out of memory".
TEST_F(ConfigFile, ThePlayersFileIsNeverLost)
{
    // Here dynamic is false, not its default, so a row that expects false shows that the file was
    // really read.
    const std::string good = layout("false", "true", "tune.ogg", 7, "true");
    const std::string malformed = "coins{dynamic=false}\nmusic{volume=loud}\nscreen{full=true}";
    // A row makes something at the settings path, loads it and then saves over it with the same
    // CONFIG.
    struct Case {
        const char *name;
        std::function<void(ConfigFile &)> make;
        bool dynamic;
        // A piece of the one line expected from load, or empty when load must be silent; saveSays
        // works the same way for the save.
        const char *loadSays;
        bool saved;
        const char *saveSays;
        // The text that must still be in the file after a refused save, null when no plain file is
        // there or the save goes through.
        const char *leftBehind;
        // The text the .bad copy must hold, null when there must be no such copy.
        const char *bad;
    };
    // The unreadable row links orc.cfg to itself. Its target is relative, so it is looked up in
    // the link's own folder and leads back to the link, and opening it fails for root as well,
    // which a file mode would not ensure.
    const Case cases[] = {
        {"missing", [](ConfigFile &) {}, true, "", true, "", nullptr, nullptr},
        {"unreadable", [](ConfigFile &t) { ASSERT_EQ(symlink("orc.cfg", t.myPath.c_str()), 0); },
         true, "cannot be read", false, "could not be read, so it is left as it is", nullptr,
         nullptr},
        {"read-only",
         [&](ConfigFile &t) {
             t.write(good);
             // The mode is set after the text is written. The file can still be read, so load
             // takes its values without a word and only the save is refused.
             ASSERT_EQ(chmod(t.myPath.c_str(), 0444), 0);
         },
         false, "", false, "is read-only, so it is left as it is", good.c_str(), nullptr},
        {"a folder", [](ConfigFile &t) { ASSERT_EQ(mkdir(t.myPath.c_str(), 0700), 0); }, true,
         "is a folder", false, "could not be read, so it is left as it is", nullptr, nullptr},
        {"malformed in the middle", [&](ConfigFile &t) { t.write(malformed); }, false,
         "keep their defaults", true, "its text is kept in", nullptr, malformed.c_str()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT that fails inside make leaves only that function, so the row still runs on and
        // its later checks fail too.
        c.make(*this);
        CONFIG config;
        std::string err = load(config);
        EXPECT_EQ(config.coins.dynamic, c.dynamic);
        EXPECT_EQ(err.find("Out of memory"), std::string::npos) << err;
        // The first character of an empty text is the closing zero, so a silent row expects no
        // lines and the others exactly one. The find below passes for a silent row, as an empty
        // text is found at position 0.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), *c.loadSays ? 1 : 0) << err;
        EXPECT_NE(err.find(c.loadSays), std::string::npos) << err;

        testing::internal::CaptureStderr();
        EXPECT_EQ(config.save(myPath.c_str()), c.saved);
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), *c.saveSays ? 1 : 0) << err;
        EXPECT_NE(err.find(c.saveSays), std::string::npos) << err;
        // What was there before stays: the loop stays a link, the folder a folder.
        struct stat st;
        // stat follows links, so the link to itself makes it fail, and a folder is not a regular
        // file: both give false. A finished save or the read-only file gives true.
        bool regular = stat(myPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        EXPECT_EQ(regular, c.saved || c.leftBehind);
        if (c.saved) {
            // Only dynamic differs between the saved rows: the missing file gives the default
            // true, the malformed one the false read before its bad volume. The rest of the
            // written file is defaults.
            EXPECT_EQ(read(), layout(c.dynamic ? "true" : "false", "false", "", 100, "false"));
        } else if (c.leftBehind) {
            EXPECT_EQ(read(), c.leftBehind);
        }
        // F_OK asks only whether the name exists, so a .bad copy that no row expects is caught
        // here.
        EXPECT_EQ(access((myPath + ".bad").c_str(), F_OK) == 0, c.bad != nullptr);
        if (c.bad) {
            EXPECT_EQ(read(".bad"), c.bad);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ConfigFile, AFileOfOneByteGivesTheDefaultsAndIsKept)
{
    // Caught: the game hung at start on a settings file of one byte, inside the parser.
    for (const char *text : {"x", "\n"}) {
        SCOPED_TRACE(text);
        write(text);
        CONFIG config;
        // Set off its default, so that true after the load shows the default was put back.
        config.coins.dynamic = false;
        std::string err = load(config);
        EXPECT_TRUE(config.coins.dynamic);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(config.save(myPath.c_str()));
        testing::internal::GetCapturedStderr();
        // The single byte must be kept as it is, the line feed included.
        EXPECT_EQ(read(".bad"), text);
        TearDown();
        SetUp();
    }
}

TEST_F(ConfigFile, ALongBrokenStringGivesTheDefaultsAndIsKept)
{
    // Caught: the console library's parser read past its string buffer on such a file.
    const std::string name(300, 'a');
    // The rows share one long name and differ in how its string goes wrong. In the fourth, the
    // quote before the end of the comment opens no string, so the long string is the one after the
    // equals sign.
    const UnsafeCase cases[] = {
        {"an escape the parser refuses",
         layout("false", "true", (name + "\\o").c_str(), 7, "true")},
        {"cut by the line end", layout("false", "true", (name + "\n").c_str(), 7, "true")},
        {"cut by the end of the file",
         "coins\n{\n    dynamic = false\n}\nmusic\n{\n    file = \"" + name},
        {"behind the end of a comment",
         "coins\n{\n    dynamic = false\n}\nmusic\n{\n/* a\n\" */ file = \"" + name +
             "\\o\" \"\n}\n"},
        // The parser drops the rest of a line from a zero byte on, its line feed too.
        {"on the line after a zero byte",
         "coins\n{\n    dynamic = false\n}\nmusic\n{\n    file = \"" + std::string(1, '\0') + "\n" +
             name + "\\o \"\"\n}\n"},
    };
    expectDefaultsAndKept(cases);
}

TEST_F(ConfigFile, ANameBeforeALongStringGivesTheDefaultsAndIsKept)
{
    // Caught: the console library's parser wrote past a buffer of its own on such a file.
    const std::string head = "coins\n{\n    dynamic = false\n}\nmusic\n{\n";
    const std::string name(300, 'a');
    // In these rows a string follows a name with no equals sign between. The last one splits its
    // length, 127 letters of name and 130 of string, 257 together, so neither part is near the 300
    // of the others.
    const UnsafeCase cases[] = {
        {"an unknown name", head + "    tune \"" + name + "\"\n}\n"},
        {"a structure's name", head + "    screen \"" + name + "\" { full = true }\n}\n"},
        {"the string on the next line", head + "    tune\n    \"" + name + "\"\n}\n"},
        {"a long name and a shorter string",
         head + "    " + std::string(127, 't') + " \"" + std::string(130, 'a') + "\"\n}\n"},
    };
    expectDefaultsAndKept(cases);
}

TEST_F(ConfigFile, ADeclarationGivesTheDefaultsAndIsKept)
{
    // Caught: the console library's parser crashed on a dice value it could not read, hung on an
    // unclosed list and overflowed its stack on nested structures.
    const std::string head = "coins\n{\n    dynamic = false\n}\nmusic\n{\n";
    // 20000 openings and as many closing braces, so the braces balance and the depth is what sets
    // this row apart.
    std::string nested;
    for (int i = 0; i < 20000; i++)
        nested += "struct a { ";
    nested += std::string(20000, '}');
    // In the fourth row the parser drops the zero byte and the line feed after it, so dic and the
    // e on the next line join into dice.
    const UnsafeCase cases[] = {
        {"a dice value", head + "    dice roll = 1\n}\n"},
        {"a list of dice", head + "    dice[] rolls = [1]\n}\n"},
        {"the name on the next line", head + "    dice /* of bone */\n    roll = 1\n}\n"},
        {"joined on by a zero byte", head + "    dic" + std::string(1, '\0') + "\ne roll = 1\n}\n"},
        {"an unclosed list", head + "    int[] levels = [1, 2\n}\n"},
        {"nested structures", head + nested + "\n}\n"},
    };
    expectDefaultsAndKept(cases);
}

TEST_F(ConfigFile, ASaveLeavesNoTemporaryFile)
{
    CONFIG config;
    // A value that is not the default, so the text compared at the end must come from this CONFIG.
    config.coins.dynamic = false;
    ASSERT_TRUE(config.save(myPath.c_str()));
    // access gives 0 for a name that exists, so anything else means the temporary file is gone.
    EXPECT_NE(access((myPath + ".tmp").c_str(), F_OK), 0);
    EXPECT_EQ(read(), layout("false", "false", "", 100, "false"));
}

} // namespace
