// Tests of the per-thread generator, the game draws, dice and directions.
#include "core/dice.h"
#include "core/rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace
{

// The standard library's mt19937 is seeded exactly as init_genrand, so it serves as the
// reference stream; a draw is its output shifted right by one.
struct REFERENCE {
    explicit REFERENCE(uint32_t seed) : myGen(seed) {}
    uint32_t draw() { return myGen() >> 1; }
    // Also used directly, where a test needs the whole 32-bit word. It is the same stream that
    // draw() advances.
    std::mt19937 myGen;
};

// Reads the generator of the calling thread, so the same call made in a worker gives that worker's
// stream.
std::vector<uint32_t> outputs(int count)
{
    std::vector<uint32_t> out(count);
    for (uint32_t &o : out)
        o = genrand_int32();
    return out;
}

TEST(RandGenerator, InitByArrayMatchesThePublishedOutputs)
{
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    // The length counts the words of the key, not its bytes.
    init_by_array(key, 4);
    std::vector<uint32_t> out = outputs(1000);
    // Indices 623 and 624 sit on either side of the first refill.
    const struct {
        int index;
        uint32_t want;
    } cases[] = {{0, 1067595299u}, {1, 955945823u},   {2, 477289528u},    {3, 4107218783u},
                 {4, 4228976476u}, {623, 144400272u}, {624, 3768408841u}, {999, 3460025646u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(out[c.index], c.want);
    }
}

TEST(RandGenerator, SeedingMatchesTheReferenceSeeding)
{
    const long seeds[] = {0, 1, 5489, 19650218, 0xffffffffL, -1, -123456789};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        // Only the low 32 bits of a seed count, so -1 has to start the same stream as 0xffffffff.
        std::mt19937 ref(uint32_t(seed & 0xffffffffL));
        // 1500 words run through the 624-word state twice and into a third block, so the refill is
        // compared as well as the seeding.
        std::vector<uint32_t> want(1500);
        for (uint32_t &w : want)
            w = ref();
        EXPECT_EQ(outputs(1500), want);
    }
}

TEST(RandGenerator, DerivedOutputsFollowTheWords)
{
    rand_setseed(77);
    REFERENCE ref(77);
    // Each round takes seven words from both streams, so 200 rounds use 1400 and cross two
    // refills. One word too many or too few in any function would put all later comparisons out of
    // step.
    for (int i = 0; i < 200; i++) {
        uint32_t w = ref.myGen();
        ASSERT_EQ(genrand_int31(), int32_t(w >> 1));
        w = ref.myGen();
        ASSERT_EQ(genrandom(), int32_t(w >> 1));
        w = ref.myGen();
        // The divisors set the ends of the ranges: 2^32 - 1 lets the largest word give exactly
        // 1.0, 2^32 keeps the result below 1, and the added half in the third form keeps out 0 as
        // well.
        ASSERT_EQ(genrand_real1(), w / 4294967295.0);
        w = ref.myGen();
        ASSERT_EQ(genrand_real2(), w / 4294967296.0);
        w = ref.myGen();
        ASSERT_EQ(genrand_real3(), (w + 0.5) / 4294967296.0);
        // The top 27 bits of one word and the top 26 of the next make a 53-bit fraction, a * 2^26
        // + b over 2^53. The order matters: the first word drawn supplies the high part.
        uint32_t a = ref.myGen() >> 5, b = ref.myGen() >> 6;
        ASSERT_EQ(rand_double(), (a * 67108864.0 + b) / 9007199254740992.0);
    }
    EXPECT_EQ(genrand_real1(), double(ref.myGen()) / 4294967295.0);
}

TEST(RandGenerator, GetseedReseedsWithItsDraw)
{
    rand_setseed(2024);
    long seed = rand_getseed();
    // The value returned is an ordinary 31-bit draw, so it is never negative. The generator is
    // then restarted from it, which means that asking for a seed changes the stream.
    EXPECT_EQ(seed, long(REFERENCE(2024).draw()));
    // The braces are needed: with round brackets this line would declare a function.
    std::mt19937 ref{uint32_t(seed)};
    EXPECT_EQ(genrand_int32(), ref());
    EXPECT_EQ(genrand_int32(), ref());
}

// Each operation must use exactly its draws: after it, the generator continues the reference
// stream that many draws later.
struct DrawCase {
    const char *name;
    std::function<void()> op;
    // Counted in 32-bit outputs, which is why rand_double() is listed with 2.
    int draws;
};

TEST(RandDraws, EachOperationConsumesExactlyItsDraws)
{
    // The shuffles leave these arrays in a new order for the next row. That is harmless, as only
    // the number of draws is checked.
    int ints[6] = {1, 2, 3, 4, 5, 6};
    unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    // String lists end with a null pointer. This one has no strings before it.
    const char *none[] = {nullptr};
    const char *one[] = {"only", nullptr};
    const char *three[] = {"a", "b", "c", nullptr};
    int dx, dy;
    // Most operations draw nothing when there is no choice, as in rand_range(4, 4), a one-sided
    // die or a list of one string, but rand_chance(0) and rand_chance(100) still take their draw.
    // With several sides rand_roll takes one draw plus one for each point of bias, either way: a
    // bias of -2 takes 3. A shuffle of 6 elements takes 5.
    const DrawCase cases[] = {
        {"rand_choice(1)", [] { rand_choice(1); }, 0},
        {"rand_choice(0)", [] { rand_choice(0); }, 0},
        {"rand_choice(-5)", [] { rand_choice(-5); }, 0},
        {"rand_choice(6)", [] { rand_choice(6); }, 1},
        {"rand_range(4, 4)", [] { rand_range(4, 4); }, 0},
        {"rand_range(7, 3)", [] { rand_range(7, 3); }, 1},
        {"rand_range(3, 7)", [] { rand_range(3, 7); }, 1},
        {"rand_chance(0)", [] { rand_chance(0); }, 1},
        {"rand_chance(100)", [] { rand_chance(100); }, 1},
        {"rand_sign()", [] { rand_sign(); }, 1},
        {"rand_double()", [] { rand_double(); }, 2},
        {"rand_dice(3, 6, 2)", [] { rand_dice(3, 6, 2); }, 3},
        {"rand_dice(3, 1, 0)", [] { rand_dice(3, 1, 0); }, 0},
        {"rand_dice(2, 0, 5)", [] { rand_dice(2, 0, 5); }, 0},
        {"rand_dice(0, 6, 1)", [] { rand_dice(0, 6, 1); }, 0},
        {"rand_roll(6, 0)", [] { rand_roll(6, 0); }, 1},
        {"rand_roll(6, 1)", [] { rand_roll(6, 1); }, 2},
        {"rand_roll(6, -2)", [] { rand_roll(6, -2); }, 3},
        {"rand_roll(1, 5)", [] { rand_roll(1, 5); }, 0},
        {"rand_roll(0, 5)", [] { rand_roll(0, 5); }, 0},
        {"rand_roll(-1, 5)", [] { rand_roll(-1, 5); }, 0},
        {"rand_roll(-4, 1)", [] { rand_roll(-4, 1); }, 2},
        {"rand_shuffle(int, 6)", [&] { rand_shuffle(ints, 6); }, 5},
        {"rand_shuffle(int, 1)", [&] { rand_shuffle(ints, 1); }, 0},
        {"rand_shuffle(int, 0)", [&] { rand_shuffle(ints, 0); }, 0},
        {"rand_shuffle(uchar, 6)", [&] { rand_shuffle(bytes, 6); }, 5},
        {"rand_string(empty)", [&] { rand_string(none); }, 0},
        {"rand_string(one)", [&] { rand_string(one); }, 0},
        {"rand_string(three)", [&] { rand_string(three); }, 1},
        {"rand_wanginthash", [] { rand_wanginthash(7); }, 0},
        {"rand_direction", [&] { rand_direction(dx, dy); }, 2},
        {"rand_getdirection", [&] { rand_getdirection(3, dx, dy); }, 0},
        {"rand_angletodir", [&] { rand_angletodir(5, dx, dy); }, 0},
        {"rand_dirtoangle(1, 1)", [] { rand_dirtoangle(1, 1); }, 0},
        {"rand_dirtoangle(0, 0)", [] { rand_dirtoangle(0, 0); }, 1},
        {"rand_dirtoname(0, -1)", [] { rand_dirtoname(0, -1); }, 0},
        {"rand_dirtoname(2, 0)", [] { rand_dirtoname(2, 0); }, 1},
        {"rand_angletoname", [] { rand_angletoname(9); }, 0},
        {"DICE{2, 6, 1}.roll()",
         [] {
             DICE{2, 6, 1}.roll();
         },
         2},
        {"DICE{1, 1, 0}.roll()",
         [] {
             DICE{1, 1, 0}.roll();
         },
         0},
        {"DICE{2, 6, 0}.buildDPDF()",
         [] {
             DICE{2, 6, 0}.buildDPDF();
         },
         0},
    };
    for (const DrawCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each row, so a wrong count in one does not spoil the rows after it.
        rand_setseed(42);
        c.op();
        std::mt19937 ref(42);
        ref.discard(c.draws);
        EXPECT_EQ(genrand_int32(), ref());
    }
}

TEST(RandDraws, ResultsComeFromTheThirtyOneBitDraw)
{
    // The checks below share one stream and draw in step with ref, so their order is part of the
    // test. A new check must take the same number of draws on both sides.
    for (uint32_t seed = 1; seed <= 300; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        REFERENCE ref(seed);
        ASSERT_EQ(rand_choice(7), int(ref.draw() % 7));
        // The bounds may come in either order: 7 and 3 give the five values 3 to 7.
        ASSERT_EQ(rand_range(7, 3), int(3 + ref.draw() % 5));
        // The sum is computed unsigned and wraps before the cast brings it back: a remainder of 1
        // gives 4294967295, which becomes -1.
        ASSERT_EQ(rand_range(-2, 2), int(-2 + ref.draw() % 5));
        // True for the remainders 0 to 36, which are 37 of the 100.
        ASSERT_EQ(rand_chance(37), ref.draw() % 100 < 37);
        ASSERT_EQ(rand_sign(), ref.draw() % 2 ? 1 : -1);
        // The fixed 4 is added to two dice of 1 to 8. Remainders of 2 and 7 give 4 + 3 + 8 = 15.
        int want = 4 + 1 + int(ref.draw() % 8);
        want += 1 + int(ref.draw() % 8);
        ASSERT_EQ(rand_dice(2, 8, 4), want);
        // (5, 5) is not a single step, so the angle is drawn, from the low three bits.
        ASSERT_EQ(rand_dirtoangle(5, 5), int(ref.draw() & 7));
    }
}

TEST(RandDraws, ChanceBoundsNeverAndAlways)
{
    rand_setseed(9);
    for (int i = 0; i < 2000; i++) {
        // A remainder of 0 to 99 is never below 0 and always below 100, so these hold for any
        // draw, not just for this seed.
        ASSERT_FALSE(rand_chance(0));
        ASSERT_TRUE(rand_chance(100));
    }
}

TEST(RandDraws, RangeCoversBothEnds)
{
    rand_setseed(11);
    std::set<int> seen;
    // With five equally likely values, 500 draws make a missing one all but impossible, and the
    // fixed seed makes each run the same.
    for (int i = 0; i < 500; i++)
        seen.insert(rand_range(7, 3));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(rand_range(4, 4), 4);
}

TEST(RandDraws, ShuffleIsFisherYatesFromTheEnd)
{
    rand_setseed(5);
    REFERENCE ref(5);
    int got[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    int want[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    rand_shuffle(got, 8);
    // Slot k - 1 is swapped with one of the slots 0 to k - 1, itself included, so a slot is
    // settled once k has passed it. With k = 8 and a remainder of 3, slots 7 and 3 change places.
    for (int k = 8; k >= 2; k--)
        std::swap(want[k - 1], want[ref.draw() % k]);
    EXPECT_TRUE(std::equal(got, got + 8, want));

    // From the same seed, bytes must end up in the same order as ints, so the element type must
    // not affect the draws. The expected array serves for both.
    unsigned char bytes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    rand_setseed(5);
    rand_shuffle(bytes, 8);
    EXPECT_TRUE(std::equal(bytes, bytes + 8, want));
}

TEST(RandDraws, StringPicksFromTheList)
{
    const char *none[] = {nullptr};
    const char *one[] = {"only", nullptr};
    const char *three[] = {"a", "b", "c", nullptr};
    EXPECT_EQ(rand_string(none), nullptr);
    EXPECT_STREQ(rand_string(one), "only");
    rand_setseed(3);
    REFERENCE ref(3);
    // Compares pointers: the result is the list's own string, not a copy.
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(rand_string(three), three[ref.draw() % 3]);
}

TEST(RandRoll, BiasKeepsTheHighestOrLowestRoll)
{
    rand_setseed(8);
    REFERENCE ref(8);
    for (int i = 0; i < 300; i++) {
        int a = 1 + int(ref.draw() % 6), b = 1 + int(ref.draw() % 6);
        ASSERT_EQ(rand_roll(6, 1), std::max(a, b));
        a = 1 + int(ref.draw() % 6), b = 1 + int(ref.draw() % 6);
        // A negative bias mirrors the highest roll instead of taking the lowest. Rolls of 3 and 5
        // give 7 - 5 = 2, where a plain minimum would give 3. The odds are the same but the values
        // for a given seed are not.
        ASSERT_EQ(rand_roll(6, -1), 7 - std::max(a, b));
        ASSERT_EQ(rand_roll(6, 0), 1 + int(ref.draw() % 6));
        // A negative number of sides shifts the result up: -4 rolls 1 to 4 and adds 3, giving 4 to
        // 7.
        ASSERT_EQ(rand_roll(-4, 0), 1 + int(ref.draw() % 4) + 3);
    }
    // The sizes 1, 0 and -1 come back as they are, whatever the bias.
    EXPECT_EQ(rand_roll(1, 3), 1);
    EXPECT_EQ(rand_roll(0, 3), 0);
    EXPECT_EQ(rand_roll(-1, 3), -1);
}

TEST(RandRoll, BiasedDistributions)
{
    const int samples = 72000;
    const struct {
        int bias;
        // The higher of two dice is f in 2f - 1 of the 36 pairs: 11 pairs for a 6, one for a 1. A
        // bias of -1 reverses the row.
        double weight[6]; // in 36ths
    } cases[] = {
        {0, {6, 6, 6, 6, 6, 6}},
        {1, {1, 3, 5, 7, 9, 11}},
        {-1, {11, 9, 7, 5, 3, 1}},
    };
    rand_setseed(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bias);
        // Slot 0 belongs to no face and catches a roll of 0.
        int count[7] = {};
        for (int i = 0; i < samples; i++)
            count[rand_roll(6, c.bias)]++;
        EXPECT_EQ(count[0], 0);
        // The tolerance is about three and a half standard deviations for the likeliest face,
        // 11/36 in 72000 samples. A narrower one, or another seed, could fail by chance.
        for (int face = 1; face <= 6; face++)
            EXPECT_NEAR(count[face] / double(samples), c.weight[face - 1] / 36, 0.006) << face;
    }
}

TEST(RandHash, WangIntegerHash)
{
    const struct {
        uint32_t key, want;
    } cases[] = {{0u, 2894457277u},
                 {1u, 2635899082u},
                 {0x80000000u, 1447228638u},
                 {0xdeadbeefu, 1586200142u},
                 {0xffffffffu, 4002961159u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rand_wanginthash(c.key), c.want);
    }
}

TEST(RandDirections, CompassTable)
{
    // Angles go up in eighths of a turn, and dy grows to the south, so angle 2, South, is (0, 1).
    const struct {
        int angle, dx, dy;
        const char *name;
    } cases[] = {{0, 1, 0, "East"},       {1, 1, 1, "Southeast"}, {2, 0, 1, "South"},
                 {3, -1, 1, "Southwest"}, {4, -1, 0, "West"},     {5, -1, -1, "Northwest"},
                 {6, 0, -1, "North"},     {7, 1, -1, "Northeast"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 9 is no valid step, so an output that is not written shows up in the checks.
        int dx = 9, dy = 9;
        rand_angletodir(c.angle, dx, dy);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        // Angles wrap below zero too: for Southwest this passes 3 - 8 = -5, which must act as 3.
        // The remainder operator alone would leave it at -5.
        rand_angletodir(c.angle - 8, dx, dy);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        EXPECT_EQ(rand_dirtoangle(c.dx, c.dy), c.angle);
        EXPECT_STREQ(rand_dirtoname(c.dx, c.dy), c.name);
        // Two whole turns more must give the same name.
        EXPECT_STREQ(rand_angletoname(c.angle + 16), c.name);
        EXPECT_STREQ(glb_dirnames[c.angle], c.name);
    }
}

TEST(RandDirections, FourWayCodes)
{
    // These codes are not the eight angles: 0 is south, 1 east, 2 north and 3 west. The last two
    // rows show the wrap, 4 to 0 and -1 to 3.
    const struct {
        int dir, dx, dy;
    } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, -1}, {3, -1, 0}, {4, 0, 1}, {-1, -1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir);
        int dx = 9, dy = 9;
        rand_getdirection(c.dir, dx, dy);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
}

TEST(RandDirections, RandomForPairsThatAreNoUnitStep)
{
    // No step at all, straight steps that are too long, and a diagonal that is too long. None is
    // scaled down to a unit step.
    const int pairs[][2] = {{0, 0}, {2, 0}, {0, -3}, {5, 5}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p[0] * 100 + p[1]);
        rand_setseed(31);
        const char *name = rand_dirtoname(p[0], p[1]);
        EXPECT_STREQ(name, glb_dirnames[REFERENCE(31).draw() & 7]);
    }
    std::set<int> seen;
    for (int i = 0; i < 400; i++)
        seen.insert(rand_dirtoangle(0, 0));
    EXPECT_EQ(seen.size(), 8u);
}

TEST(RandDirections, RandomStepIsOrthogonalAndFollowsItsDraws)
{
    rand_setseed(13);
    REFERENCE ref(13);
    for (int i = 0; i < 200; i++) {
        int dx, dy;
        rand_direction(dx, dy);
        // The first draw chooses the axis and the second the sign. Both are kept in statements of
        // their own so that they are taken in that order.
        bool horizontal = ref.draw() & 1;
        int sign = (ref.draw() & 1) ? 1 : -1;
        ASSERT_EQ(dx, horizontal ? sign : 0);
        ASSERT_EQ(dy, horizontal ? 0 : sign);
    }
}

TEST(RandThreads, UnseededThreadStartsFromTheDefaultSeed)
{
    // Seeds this thread only. If the worker shared or inherited the state, its first word would
    // not be that of the default seed.
    rand_setseed(999);
    std::vector<uint32_t> got;
    std::thread worker([&] { got = outputs(700); });
    worker.join();
    std::mt19937 ref; // default seed 5489
    ASSERT_EQ(got.size(), 700u);
    EXPECT_EQ(got[0], 3499211612u);
    for (uint32_t g : got)
        ASSERT_EQ(g, ref());
    // The worker's 700 draws must not have moved this thread's stream, which is still at its first
    // word.
    EXPECT_EQ(genrand_int32(), std::mt19937(999)());
}

TEST(RandThreads, ThreadsSeededAlikeAgree)
{
    std::vector<uint32_t> a, b;
    // Seeds inside the thread it runs on, since a seed set by the test's thread would not reach
    // it. If the two workers shared a state, their draws would mix and the lists would differ.
    auto run = [](std::vector<uint32_t> &out) {
        rand_setseed(1234);
        for (int i = 0; i < 3000; i++)
            out.push_back(uint32_t(rand_range(0, 1000000)));
    };
    std::thread ta(run, std::ref(a)), tb(run, std::ref(b));
    ta.join();
    tb.join();
    EXPECT_EQ(a, b);
    rand_setseed(1234);
    for (int i = 0; i < 3000; i++)
        ASSERT_EQ(uint32_t(rand_range(0, 1000000)), a[i]);
}

} // namespace

// Negating the most negative number is undefined; the roll stops on it instead.
TEST(RandDeathTest, RollsOfTheMostNegativeNumberStop)
{
    // In this style the child process runs the test program afresh up to the death test, instead
    // of going on from a fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(rand_roll(INT_MIN, 0), "Assertion failed: num != INT_MIN.*, file .*rand");
    EXPECT_DEATH(rand_roll(6, INT_MIN), "Assertion failed: .*bias != INT_MIN, file .*rand");
}
