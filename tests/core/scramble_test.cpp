// The ending files' scrambling: what the build scrambles, the game decodes.
#include "core/scramble.h"

#include "core/rand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Runs the text through two temporary files, which vanish when closed.
std::string decode(const std::string &scrambled)
{
    FILE *in = tmpfile();
    FILE *out = tmpfile();
    fwrite(scrambled.data(), 1, scrambled.size(), in);
    // Moves back to the start for reading. The C library also requires a reposition between
    // writing a stream and reading it.
    rewind(in);
    EXPECT_TRUE(scramble_decode(in, out));
    // The output is still positioned at its end, so ftell gives the decoded length. It can be less
    // than the input's.
    std::string text(size_t(ftell(out)), '\0');
    rewind(out);
    EXPECT_EQ(fread(&text[0], 1, text.size(), out), text.size());
    fclose(in);
    fclose(out);
    return text;
}
} // namespace

TEST(Scramble, WhatIsScrambledDecodesToItself)
{
    const std::string plain = "The last of them falls.\n\tAnd then \x7f nothing.\n";
    std::string scrambled;
    ASSERT_TRUE(scramble_encode(plain, scrambled));
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(decode(scrambled), plain);
}

TEST(Scramble, BytesThatCannotComeBackAreRefused)
{
    std::string out = "kept";
    EXPECT_FALSE(scramble_encode(std::string("caf\xc3\xa9"), out));
    // The length is given because the string would otherwise end at the zero byte.
    EXPECT_FALSE(scramble_encode(std::string("a\0b", 3), out));
    EXPECT_EQ(out, "kept");
}

TEST(Scramble, AByteThatDecodesToZeroIsLeftOut)
{
    // Builds the decoder's own byte stream, one rand_choice(256) for each place. The byte that is
    // left out still uses up its draw, or the B would not decode.
    rand_setseed(SCRAMBLE_SEED);
    std::string scrambled;
    scrambled.push_back(char('A' ^ rand_choice(256)));
    // Equal to the generator's byte at its place, so it decodes to 0.
    scrambled.push_back(char(rand_choice(256)));
    scrambled.push_back(char('B' ^ rand_choice(256)));
    EXPECT_EQ(decode(scrambled), "AB");
}
