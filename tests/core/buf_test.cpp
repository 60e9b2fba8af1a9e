// Tests of BUF: sharing, copy-on-write, formatting, line extraction and its assertions.
#include "core/buf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Checks BUF, a text handle whose copies share one counted body until one of them writes. Most
// tests build a handle with make, change a copy, and compare both through text, so a write that
// leaked into a shared body shows in the untouched handle. Pointer comparisons of buffer() tell a
// shared or kept body from a new one. The last tests cover the count itself: copies on several
// threads, and the assertions that stop a write to a body with more than one holder.
std::string text(const BUF &b)
{
    return b.buffer() ? b.buffer() : "<null>";
}

BUF make(const char *s)
{
    BUF b;
    b.strcpy(s);
    return b;
}

TEST(Buf, NullDiffersFromEmpty)
{
    BUF null;
    BUF empty = make("");
    EXPECT_EQ(null.buffer(), nullptr);
    ASSERT_NE(empty.buffer(), nullptr);
    EXPECT_STREQ(empty.buffer(), "");
    EXPECT_FALSE(null.isstring());
    EXPECT_FALSE(empty.isstring());
    EXPECT_EQ(null.strlen(), 0);
    EXPECT_EQ(empty.strlen(), 0);
    // Null sorts before the empty text and equals itself, though both have length 0.
    EXPECT_EQ(null.strcmp(nullptr), 0);
    EXPECT_LT(null.strcmp(""), 0);
    EXPECT_GT(empty.strcmp(nullptr), 0);
}

TEST(Buf, WritesNeverReachASharedBody)
{
    BUF a = make("abc");
    BUF b = a;
    EXPECT_EQ(a.buffer(), b.buffer());

    b.strcat("d");
    EXPECT_EQ(text(a), "abc");
    EXPECT_EQ(text(b), "abcd");

    BUF c = a;
    // The text has no break, so the whole of it moves into line and c becomes empty; a must not
    // notice, although all of them began on one body.
    BUF line = c.extractLine();
    EXPECT_EQ(text(a), "abc");
    EXPECT_EQ(text(c), "");

    BUF d = a;
    d.append('!');
    EXPECT_EQ(text(a), "abc");
    EXPECT_EQ(text(d), "abc!");
}

TEST(Buf, AssignmentKeepsTheBodyAlive)
{
    BUF a = make("kept");
    // Self-assignment must not let go of the body before taking it again: a is the sole holder, so
    // the text would be freed.
    a = a;
    EXPECT_EQ(text(a), "kept");
    BUF b;
    b = a;
    a = BUF();
    EXPECT_EQ(text(b), "kept");
    // Replacing a left b as the sole holder, which evildata demands before it hands out writable
    // text.
    b.evildata()[0] = 'K';
    EXPECT_EQ(text(b), "Kept");
}

TEST(Buf, ReferencedTextIsCopiedBeforeWriting)
{
    // The array is writable, so a write that wrongly reached it would show as changed text in the
    // checks below.
    static char owned[] = "lit";
    BUF b;
    b.reference(owned);
    EXPECT_EQ(b.buffer(), owned);
    // A capacity of -1 marks text that the handle refers to but does not own, so a write has to
    // move to a body of its own first.
    EXPECT_EQ(b.capacity(), -1);

    b.strcat("x");
    EXPECT_STREQ(owned, "lit");
    EXPECT_EQ(text(b), "litx");
    EXPECT_NE(b.buffer(), owned);

    BUF u;
    u.reference(owned);
    u.uniquify();
    EXPECT_NE(u.buffer(), owned);
    // Three characters and the terminator: the private copy is exactly as large as the text.
    EXPECT_EQ(u.capacity(), 4);
    u.evildata()[0] = 'L';
    EXPECT_STREQ(owned, "lit");
}

TEST(Buf, UniquifyOfNullGivesAnOwnedEmptyText)
{
    BUF b;
    b.uniquify();
    EXPECT_EQ(text(b), "");
    EXPECT_EQ(b.capacity(), 50);
}

TEST(Buf, Queries)
{
    BUF abc = make("abc");
    BUF null;
    EXPECT_EQ(abc.lastchar(0), 'c');
    // The argument counts back from the end: in "abc" 0 gives 'c', 2 gives 'a', and 3 falls before
    // the start and gives 0.
    EXPECT_EQ(abc.lastchar(2), 'a');
    EXPECT_EQ(abc.lastchar(3), 0);
    EXPECT_EQ(null.lastchar(0), 0);
    // The character comes back unsigned, 233 here; through a signed char it would be -23.
    EXPECT_EQ(make("\xe9").lastchar(0), 0xe9);

    EXPECT_TRUE(null.startsWith(""));
    EXPECT_TRUE(null.startsWith(nullptr));
    EXPECT_FALSE(null.startsWith("a"));
    EXPECT_TRUE(abc.startsWith("ab"));
    EXPECT_FALSE(abc.startsWith("Ab"));
    EXPECT_FALSE(abc.startsWith("abcd"));

    // The text after the last dot is compared without regard to case. A name with no dot has no
    // extension, so "map" does not match itself.
    EXPECT_TRUE(make("room.map").extensionMatch("MAP"));
    EXPECT_TRUE(make("a.b.map").extensionMatch("map"));
    EXPECT_FALSE(make("map.txt").extensionMatch("map"));
    EXPECT_FALSE(make("map").extensionMatch("map"));
    EXPECT_FALSE(null.extensionMatch("map"));

    EXPECT_EQ(abc.strcmp("abc"), 0);
    EXPECT_LT(abc.strcmp("abd"), 0);
}

TEST(Buf, StrcpyAndStrcatOfNull)
{
    BUF b = make("x");
    // Appending null changes nothing, but copying null turns the handle itself back to null.
    b.strcat(nullptr);
    EXPECT_EQ(text(b), "x");
    b.strcpy(nullptr);
    EXPECT_EQ(b.buffer(), nullptr);
    b.strcat("y");
    EXPECT_EQ(text(b), "y");
    b.reference(nullptr);
    EXPECT_EQ(b.buffer(), nullptr);
}

TEST(Buf, SprintfCapacityDoublesFrom100)
{
    struct Case {
        int length;
        int capacity;
    };
    // Capacity counts the terminator: 99 characters need 100 and fit, 100 need 101 and double it
    // to 200, and 399 need exactly 400.
    const Case cases[] = {{0, 100}, {99, 100}, {100, 200}, {150, 200}, {199, 200}, {399, 400}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        std::string want(c.length, 'x');
        BUF b = make("old");
        EXPECT_EQ(b.sprintf("%s", want.c_str()), c.length);
        EXPECT_EQ(text(b), want);
        EXPECT_EQ(b.strlen(), c.length);
        EXPECT_EQ(b.capacity(), c.capacity);
    }
}

// Arguments that point into the handle's own text must survive the rewrite.
TEST(Buf, OwnTextAsArgument)
{
    BUF a = make("abc");
    a.sprintf("%s-%s-%d", a.buffer(), a.buffer(), 7);
    EXPECT_EQ(text(a), "abc-abc-7");

    BUF b = make("ab");
    // The source ends at the very terminator that appending overwrites, so a plain in-place append
    // would never find its end.
    b.strcat(b.buffer());
    EXPECT_EQ(text(b), "abab");

    BUF c = make("head tail");
    // Source and destination overlap here, the source starting 5 characters into the text being
    // replaced.
    c.strcpy(c.buffer() + 5);
    EXPECT_EQ(text(c), "tail");
}

TEST(Buf, ExtractLineBreakForms)
{
    struct Case {
        const char *name;
        const char *input;
        const char *line;
        const char *rest;
    };
    // A break is one CR or LF, plus the next character if it is the other of the two. So CR LF CR
    // loses its first two characters and keeps the last CR, while two LF count as two breaks.
    const Case cases[] = {
        {"CR LF", "ab\r\ncd", "ab", "cd"},
        {"LF CR", "ab\n\rcd", "ab", "cd"},
        {"LF alone", "ab\ncd", "ab", "cd"},
        {"CR alone", "ab\rcd", "ab", "cd"},
        {"two LF leave one", "ab\n\ncd", "ab", "\ncd"},
        {"two CR leave one", "ab\r\rcd", "ab", "\rcd"},
        {"CR LF CR leaves CR", "ab\r\n\rcd", "ab", "\rcd"},
        {"no break", "abc", "abc", ""},
        {"empty line is null", "\ncd", nullptr, "cd"},
        {"empty text", "", nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BUF b = make(c.input);
        BUF line = b.extractLine();
        if (c.line)
            EXPECT_EQ(text(line), c.line);
        else
            EXPECT_EQ(line.buffer(), nullptr);
        EXPECT_EQ(text(b), c.rest);
    }
}

TEST(Buf, ExtractLineRepeatedly)
{
    BUF b = make("ab\n\ncd");
    EXPECT_EQ(text(b.extractLine()), "ab");
    // A null line does not mean the end of the text: this call took the second LF and "cd" is
    // still to come. A loop over lines has to look at what is left.
    EXPECT_EQ(b.extractLine().buffer(), nullptr);
    EXPECT_EQ(text(b), "cd");
    EXPECT_EQ(text(b.extractLine()), "cd");
    EXPECT_EQ(text(b), "");
}

// Handles of one body copied and dropped on several threads at once.
TEST(Buf, CopiesAcrossThreads)
{
    BUF shared = make("shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        // Capturing by value gives each thread a handle of its own, so the threads share the body
        // and its count but no handle.
        threads.emplace_back([shared] {
            for (int i = 0; i < 2000; i++) {
                BUF copy = shared;
                BUF other;
                other = copy;
                EXPECT_EQ(other.strlen(), 11);
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    // Only this handle holds the body again, so it may be written in place.
    const char *before = shared.buffer();
    // With one holder uniquify keeps the body. If the threads had left the count too high, it
    // would move to a new one and the pointer would change.
    shared.uniquify();
    EXPECT_EQ(shared.buffer(), before);
}

TEST(BufDeathTest, Assertions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(BUF().evildata(), "Assertion failed: myBuffer, file .*buf\\.cpp");
    EXPECT_DEATH(
        {
            BUF a = make("x");
            BUF b = a;
            a.evildata();
        },
        "Assertion failed: myBuffer->refcnt\\(\\) <= 1, file .*buf\\.cpp");
    // A new body already counts one holder, so a single incref makes two and resize refuses to
    // move text that another holder may be reading.
    EXPECT_DEATH(
        {
            BUF_int body(10);
            body.incref();
            body.resize(20);
        },
        "Assertion failed: myRefCount <= 1, file .*buf\\.cpp");
    // The body goes out of scope with its first hold never given back, and the destructor insists
    // on a count of 0.
    EXPECT_DEATH({ BUF_int body(10); }, "Assertion failed: myRefCount <= 0, file .*buf\\.cpp");
}

} // namespace
