// Tests of the text database reader, its lookups and the string helpers.
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// A private temporary directory and a clean database for each test.
class TextDb : public ::testing::Test
{
  protected:
    // Creates the directory. mkdtemp writes the final name over the X's in place, so myDir is set
    // only after it has succeeded.
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "orc_text_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myDir = pattern;
    }

    void TearDown() override
    {
        // The database is global and outlives the fixture, so it is emptied for the next test.
        text_clear();
        std::string command = "rm -rf '" + myDir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string write(const std::string &name, const std::string &contents)
    {
        std::string path = myDir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned. Binary mode keeps the line ends as the tests write them.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    bool load(const std::string &contents)
    {
        // The first of two equal keys wins, so a "k" left over from an earlier case would hide the
        // new one.
        text_clear();
        return text_loadfile(write("text.txt", contents).c_str());
    }

    // Makes a std::string, so that tests compare contents and need not keep the BUF.
    static std::string lookup(const char *key) { return text_lookup(key).buffer(); }

    std::string myDir;
};

struct FormatCase {
    const char *name;
    const char *file;
    const char *key;
    const char *want;
};

// The rules behind the expected texts: lines are joined by one space, or by two after a full stop,
// question mark, exclamation mark or closing quote. Each empty line gives two line breaks. An
// indent of more than four starts a new line and keeps what exceeds four, so eight spaces leave
// four.
const FormatCase formatCases[] = {
    {"two lines of a paragraph, an empty line, a deep indent",
     "item::apple\n    A red apple.\n    Crisp.\n\n        Eat it.\n", "item::apple",
     "A red apple.  Crisp.\n\n\n    Eat it."},
    {"indent of four joins, of five starts a line keeping one space",
     "k\n    one\n    two\n     three\n", "k", "one two\n three"},
    {"any white space indents", "k\n\tone\n two\n", "k", "one two"},
    {"sentence ends take two spaces", "k\n a?\n b!\n c\"\n d,\n e\n", "k", "a?  b!  c\"  d, e"},
    {"two empty lines", "k\n a\n\n\n b\n", "k", "a\n\n\n\nb"},
    {"a line of only blanks breaks the paragraph", "k\n a\n \t \n b\n", "k", "a\n\nb"},
    {"trailing spaces of body lines stay", "k\n a  \n b\n", "k", "a   b"},
    {"CR LF reads as LF", "k\r\n    one.\r\n\r\n    two\r\n", "k", "one.\n\ntwo"},
    {"a carriage return cuts the line", "k\n a\rhidden\n b\n", "k", "a b"},
    {"a key without body", "k\nnext\n x\n", "k", ""},
    {"the last line needs no line break", "k\n a", "k", "a"},
    {"the first of two equal keys wins", "k\n first\nk\n second\n", "k", "first"},
    {"an empty line at the start is an empty key", "\n text\n", "", "text"},
    {"an empty line after a comment is an empty key", "# c\n\n text\n", "", "text"},
    {"a byte of 128 or more starts a key", "k\n a\n\xc3\xa9t\xc3\xa9\n b\n", "\xc3\xa9t\xc3\xa9",
     "b"},
};

TEST_F(TextDb, Format)
{
    for (const FormatCase &c : formatCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.file));
        EXPECT_EQ(lookup(c.key), c.want);
    }
}

TEST_F(TextDb, CommentEndsTheEntryAndSkipsItsIndentedLines)
{
    // Three entries are expected: the comments and the indented lines under them add none, but the
    // empty line before k2 does.
    ASSERT_TRUE(load("# head\n  skipped\nk1\n    one\n# note\n    skipped too\n\nk2\n    two\n"));
    ASSERT_EQ(glbTextKey.entries(), 3);
    EXPECT_STREQ(glbTextKey(0), "k1");
    EXPECT_STREQ(glbTextEntry(0), "one");
    // The empty line after the comment is at key position.
    EXPECT_STREQ(glbTextKey(1), "");
    EXPECT_STREQ(glbTextEntry(1), "");
    EXPECT_STREQ(glbTextKey(2), "k2");
    EXPECT_STREQ(glbTextEntry(2), "two");
}

TEST_F(TextDb, KeysKeepTrailingSpaces)
{
    ASSERT_TRUE(load("room::loot \n    Gold.\n"));
    // The stored key ends in a space, so the two-part lookup, which asks for "room::loot", must
    // miss. A strcmp of 0 means the texts are equal.
    EXPECT_EQ(text_lookup("room", "loot").strcmp("Missing text entry: \"room::loot\".\n"), 0);
    EXPECT_EQ(lookup("room::loot "), "Gold.");
}

TEST_F(TextDb, LookupSharesTheStoredText)
{
    ASSERT_TRUE(load("game::help\n    Keys.\n"));
    BUF help = text_lookup("game", "help");
    // Compares addresses, not contents: the BUF must point at the stored entry itself. The
    // capacity of -1 below goes with such a shared text.
    EXPECT_EQ(help.buffer(), glbTextEntry(0));
    EXPECT_EQ(help.capacity(), -1);
}

TEST_F(TextDb, MissingFileAndMissingEntry)
{
    EXPECT_FALSE(text_loadfile((myDir + "/absent.txt").c_str()));
    EXPECT_EQ(glbTextKey.entries(), 0);
    // A missing entry yields a printable message naming the key, with both parts joined by "::",
    // rather than an empty text.
    EXPECT_EQ(lookup("game::help"), "Missing text entry: \"game::help\".\n");
    EXPECT_EQ(std::string(text_lookup("shop", "smith").buffer()),
              "Missing text entry: \"shop::smith\".\n");
}

TEST_F(TextDb, InitReadsTheFileAboveTheWorkingDirectory)
{
    write("text.txt", "welcome::You1\n    Hello.\n");
    // The file lies in the test directory and the working directory will be save below it, so
    // text_init() has to look one level up.
    ASSERT_EQ(mkdir((myDir + "/save").c_str(), 0700), 0);
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir((myDir + "/save").c_str()), 0);
    text_init();
    // Goes back before TearDown removes the directory, and so that later tests run where they
    // expect to.
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(std::string(text_lookup("welcome", "You1").buffer()), "Hello.");
}

TEST_F(TextDb, LineLengthLimit)
{
    // A line may hold 499 characters with its indent, so 4 spaces leave 495 letters. The CR LF
    // that follows is not counted.
    std::string longest(499 - 4, 'a');
    ASSERT_TRUE(load("k\n    " + longest + "\r\nnext\n    b\n"));
    EXPECT_EQ(lookup("k"), longest);
    EXPECT_EQ(lookup("next"), "b");

    // Reading stops at a longer line; the entry in progress is kept, and the fault is named.
    std::string tooLong(500 - 4, 'a');
    ::testing::internal::CaptureStderr();
    // The load still succeeds. What came before the long line is kept, and everything after it is
    // lost, the key "later" included.
    ASSERT_TRUE(load("k\n    kept\n    " + tooLong + "\n    lost\nlater\n    lost\n"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lookup("k"), "kept");
    EXPECT_EQ(glbTextKey.entries(), 1);
    EXPECT_NE(err.find("text.txt:3:"), std::string::npos) << err;
}

// The shipped database must read whole, and hold the texts the title menu shows.
TEST_F(TextDb, ShippedDatabase)
{
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    // A line over the limit would be reported here even though the load returns true.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (const char *key : {"game::about", "game::help"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(text_lookup(key).startsWith("Missing text entry"));
        EXPECT_GT(text_lookup(key).strlen(), 200);
    }
}

TEST(TextHelpers, WhiteSpaceScans)
{
    struct Case {
        const char *s;
        // Index of the first character that is not white space, or the length if there is none, as
        // 3 for three blanks.
        int first;
        // Index of the last such character. It is 0 both for "a" and for a blank string, so only
        // has tells the two apart.
        int last;
        bool has;
    };
    // Bytes of 128 or more count as text, even 0xa0, and they arrive as negative values where char
    // is signed.
    const Case cases[] = {
        {"", 0, 0, false},      {"   ", 3, 0, false},  {" \t\n", 3, 0, false}, {"a", 0, 0, true},
        {"  ab  ", 2, 3, true}, {"ab", 0, 1, true},    {"a   ", 0, 0, true},   {"  b", 2, 2, true},
        {"\xc3 ", 0, 0, true},  {" \xa0", 1, 1, true}, {"x\xc3 ", 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.s + "\"");
        EXPECT_EQ(text_firstnonws(c.s), c.first);
        EXPECT_EQ(text_lastnonws(c.s), c.last);
        EXPECT_EQ(text_hasnonws(c.s), c.has);
    }
}

TEST(TextHelpers, StripLfAndAppend)
{
    const char *inputs[] = {"ab\r\ncd", "ab\ncd", "ab\rcd", "ab"};
    for (const char *input : inputs) {
        SCOPED_TRACE(input);
        // A writable copy, as text_striplf() cuts the line in place at the first CR or LF.
        char line[16];
        std::strcpy(line, input);
        text_striplf(line);
        EXPECT_STREQ(line, "ab");
    }
    // The first argument has to be a malloc block, and the block may move as it grows, so only the
    // returned pointer is used from here on. The caller frees it.
    char *s = text_append(strdup("ab"), "cd");
    EXPECT_STREQ(s, "abcd");
    s = text_append(s, "");
    EXPECT_STREQ(s, "abcd");
    std::free(s);
}

} // namespace
