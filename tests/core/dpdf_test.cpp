// Tests of exact distributions: construction, arithmetic, conditioning, quartiles and sampling.
#include "core/dice.h"
#include "core/dpdf.h"
#include "core/rand.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

namespace
{

// Checks DPDF, a table of probabilities over a range of whole numbers, against values worked out
// by hand. A case names a builder, the range it must report and the probability of each value in
// it; checkCases runs the builder and expectDist compares the cells. The reported range may be
// wider than the values that can occur, so some expected tables have zero cells at an end. Later
// tests cover conditioning, quartiles, sampling from the seeded generator, and the assertions that
// stop invalid sums and overflowing bounds.
struct DistCase {
    const char *name;
    std::function<DPDF()> build;
    int lo, hi;
    std::vector<double> probs; // p(lo) .. p(hi)
};

// The bounds are asserted first because probs is indexed by v - lo. A failed assertion leaves this
// function alone, so checkCases still goes on to its next case.
void expectDist(const DPDF &d, int lo, int hi, const std::vector<double> &probs)
{
    ASSERT_EQ(d.getMin(), lo);
    ASSERT_EQ(d.getMax(), hi);
    for (int v = lo; v <= hi; v++)
        EXPECT_NEAR(d.probability(v), probs[v - lo], 1e-12) << "value " << v;
}

void checkCases(const std::vector<DistCase> &cases)
{
    for (const DistCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A table of the wrong length would be read past its end in expectDist, so the whole run
        // stops here instead.
        ASSERT_EQ(c.probs.size(), size_t(c.hi - c.lo + 1));
        expectDist(c.build(), c.lo, c.hi, c.probs);
    }
}

// S is the chance of one face of a six-sided die, T that of one ordered pair of faces from two.
const double S = 1.0 / 6, T = 1.0 / 36;

TEST(Dpdf, Construction)
{
    checkCases({
        {"default is certain 0", [] { return DPDF(); }, 0, 0, {1}},
        {"certain value", [] { return DPDF(-7); }, -7, -7, {1}},
        {"uniform", [] { return DPDF(-1, 2); }, -1, 2, {.25, .25, .25, .25}},
        {"uniform with swapped bounds", [] { return DPDF(5, 2); }, 2, 5, {.25, .25, .25, .25}},
        {"uniform of one value", [] { return DPDF(3, 3); }, 3, 3, {1}},
    });
}

TEST(Dpdf, Arithmetic)
{
    // Adding does not raise the minimum: certain 0 plus 1..6 still starts at 0, with an empty cell
    // there. Subtracting likewise keeps the old top, so 5 minus 1..2 covers 3..5 with nothing at
    // 5. Thinning by p keeps p of each cell and moves the rest to 0, widening the range if needed:
    // 3 thinned by 0.25 leaves 0.25 at 3 and puts 0.75 at 0.
    checkCases({
        {"shift", [] { return DPDF(2, 3) += 5; }, 7, 8, {.5, .5}},
        {"convolution is triangular",
         [] { return DPDF(0, 4) += DPDF(0, 4); },
         0,
         8,
         {.04, .08, .12, .16, .20, .16, .12, .08, .04}},
        {"convolution keeps the old minimum",
         [] { return DPDF(0) += DPDF(1, 6); },
         0,
         6,
         {0, S, S, S, S, S, S}},
        {"convolution with negative values",
         [] { return DPDF(0, 1) += DPDF(-2, -1); },
         -2,
         0,
         {.25, .5, .25}},
        {"subtraction keeps the old minimum",
         [] { return DPDF(5) -= DPDF(1, 2); },
         3,
         5,
         {.5, .5, 0}},
        {"negation reverses",
         [] {
             // The die covers 0..2 with cells 0, .5, .5; reversed, the empty cell ends up at the
             // top.
             DPDF d = DICE{1, 2, 0}.buildDPDF();
             d.negate();
             return d;
         },
         -2,
         0,
         {.5, .5, 0}},
        {"thinning the certain 0", [] { return DPDF(0) *= 0.5; }, 0, 0, {1}},
        {"thinning widens to 0", [] { return DPDF(3) *= 0.25; }, 0, 3, {.75, 0, 0, .25}},
        {"thinning below zero", [] { return DPDF(-2, -1) *= 0.5; }, -2, 0, {.25, .25, .5}},
    });
}

TEST(Dpdf, Dice)
{
    // The fields are count, sides and bonus. The range starts at the bonus, not at the lowest
    // roll: 2d6+1 covers 1..13, and its first possible result is 3, after two empty cells. A die
    // with 0 sides is uniform over the bounds 1 and 0, which swap to 0..1.
    checkCases({
        {"no dice is the bonus",
         [] {
             return DICE{0, 6, 3}.buildDPDF();
         },
         3,
         3,
         {1}},
        {"1d6",
         [] {
             return DICE{1, 6, 0}.buildDPDF();
         },
         0,
         6,
         {0, S, S, S, S, S, S}},
        {"2d6+1",
         [] {
             return DICE{2, 6, 1}.buildDPDF();
         },
         1,
         13,
         {0, 0, T, 2 * T, 3 * T, 4 * T, 5 * T, 6 * T, 5 * T, 4 * T, 3 * T, 2 * T, T}},
        {"1d1 is uniform on 1..1",
         [] {
             return DICE{1, 1, 0}.buildDPDF();
         },
         0,
         1,
         {0, 1}},
        {"1d0 is uniform on 0..1",
         [] {
             return DICE{1, 0, 0}.buildDPDF();
         },
         0,
         1,
         {.5, .5}},
    });
}

TEST(Dpdf, MinimumAndMaximum)
{
    // The two arguments are independent. The minimum of 3 and a d6 is 3 for the four faces 3 to 6;
    // the maximum is 3 for the three faces 1 to 3.
    checkCases({
        {"min of 3 and d6",
         [] {
             DPDF d;
             d.min(DPDF(3), DPDF(1, 6));
             return d;
         },
         1,
         3,
         {S, S, 4 * S}},
        {"max of 3 and d6",
         [] {
             DPDF d;
             d.max(DPDF(3), DPDF(1, 6));
             return d;
         },
         3,
         6,
         {.5, S, S, S}},
        {"min of two coins",
         [] {
             DPDF d;
             d.min(DPDF(1, 2), DPDF(1, 2));
             return d;
         },
         1,
         2,
         {.75, .25}},
        {"max of two coins",
         [] {
             DPDF d;
             d.max(DPDF(1, 2), DPDF(1, 2));
             return d;
         },
         1,
         2,
         {.25, .75}},
        {"max with itself as an argument",
         [] {
             DPDF d(0, 1);
             // The destination is also an argument, so its old cells must be read before they are
             // replaced.
             d.max(d, DPDF(1, 2));
             return d;
         },
         1,
         2,
         {.5, .5}},
        {"max of ranges apart",
         [] {
             DPDF d;
             d.max(DPDF(0, 1), DPDF(5, 6));
             return d;
         },
         5,
         6,
         {.5, .5}},
    });
}

TEST(Dpdf, ConditioningOnGreaterThan)
{
    // The distribution is taken by value because applyGivenGreaterThan changes it in place.
    auto given = [](DPDF d, int v) {
        d.applyGivenGreaterThan(v);
        return d;
    };
    // Cells up to v are dropped and the rest scaled back to a sum of 1. Uniform 1..2 thinned by
    // half is .5 at 0 and .25 at both 1 and 2; above 0 that becomes .5 and .5. When nothing is
    // left to scale, the result is v + 1 for certain, as with 3 above 3 giving 4.
    checkCases({
        {"uniform 0..2 above 0", [&] { return given(DPDF(0, 2), 0); }, 1, 2, {.5, .5}},
        {"certain 0 above 0", [&] { return given(DPDF(0), 0); }, 1, 1, {1}},
        {"below the range changes nothing", [&] { return given(DPDF(2, 3), 1); }, 2, 3, {.5, .5}},
        {"above the range", [&] { return given(DPDF(1, 3), 5); }, 6, 6, {1}},
        {"drops the zero cells of a die",
         [&] {
             return given(DICE{1, 4, 0}.buildDPDF(), 0);
         },
         1,
         4,
         {.25, .25, .25, .25}},
        {"thinned attack above 0", [&] { return given(DPDF(1, 2) *= 0.5, 0); }, 1, 2, {.5, .5}},
        {"no mass above", [&] { return given(DPDF(3) *= 0.5, 3); }, 4, 4, {1}},
    });
}

TEST(Dpdf, Queries)
{
    DPDF d = DICE{2, 6, 0}.buildDPDF();
    EXPECT_DOUBLE_EQ(d.expectedValue(), 7.0);
    EXPECT_DOUBLE_EQ(d.totalprob(), 1.0);
    EXPECT_EQ(d.probability(-1), 0.0);
    EXPECT_EQ(d.probability(13), 0.0);
    // Above 10 lie 11 with two pairs and 12 with one, hence 3 T.
    EXPECT_NEAR(d.probabilityGreaterThan(10), 3 * T, 1e-12);
    EXPECT_NEAR(d.probabilityGreaterThan(-5), 1.0, 1e-12);
    EXPECT_EQ(d.probabilityGreaterThan(12), 0.0);
    EXPECT_TRUE(d.isValid(0.0001));
    EXPECT_DOUBLE_EQ((DPDF(3) *= 0.25).expectedValue(), 0.75);
}

TEST(Dpdf, QuartilesUseTheStrictComparison)
{
    const struct {
        const char *name;
        std::function<DPDF()> build;
        // The order is lowest, first quartile, median, third quartile, highest. Each is the first
        // value whose running sum exceeds its mark: uniform 1..4 has sums .25, .5, .75 and 1, so
        // the .25 mark is passed at 2, not at 1.
        int want[5];
    } cases[] = {
        {"uniform 1..4 lands above exact sums", [] { return DPDF(1, 4); }, {1, 2, 3, 4, 4}},
        {"low zero cells are skipped",
         [] {
             return DICE{1, 6, 0}.buildDPDF();
         },
         {1, 2, 4, 5, 6}},
        {"thinned point", [] { return DPDF(3) *= 0.25; }, {0, 0, 0, 3, 3}},
        {"certain value", [] { return DPDF(-4); }, {-4, -4, -4, -4, -4}},
        {"high zero cells are not the top", [] { return DPDF(5) -= DPDF(1, 2); }, {3, 3, 4, 4, 4}},
        {"all zero gives the maximum",
         [] {
             DPDF d(2, 3);
             // With every cell 0 no running sum passes a mark, so all five fall through to the top
             // of the range.
             d.zero();
             return d;
         },
         {3, 3, 3, 3, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int q[5];
        c.build().getQuartile(q[0], q[1], q[2], q[3], q[4]);
        EXPECT_EQ(std::vector<int>(q, q + 5), std::vector<int>(c.want, c.want + 5));
    }
}

TEST(Dpdf, EvaluateWalksTheRunningSum)
{
    DPDF d = DPDF(3) *= 0.25;
    int hits = 0;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        rand_setseed(seed);
        double r = rand_double();
        // Seeding again makes evaluate draw the same number that was just read into r.
        rand_setseed(seed);
        int v = d.evaluate();
        ASSERT_EQ(v, r < 0.75 ? 0 : 3) << seed;
        hits += v == 3;
    }
    // A quarter of 400 draws should give 3, about 100; the spread is near 9, so the limits are
    // wide.
    EXPECT_GT(hits, 60);
    EXPECT_LT(hits, 140);
}

TEST(Dpdf, EvaluateOfACertainValueStillDraws)
{
    rand_setseed(21);
    EXPECT_EQ(DPDF(4).evaluate(), 4);
    std::mt19937 ref(21);
    // Evaluating takes two outputs of the generator even when the answer is certain. Skipping the
    // draw would shift every later roll for the same seed.
    ref.discard(2);
    EXPECT_EQ(genrand_int32(), ref());
}

TEST(Dpdf, CopiesAreDeep)
{
    DPDF a(1, 3);
    DPDF b(a);
    b.zero();
    DPDF c;
    c = a;
    // Thinning changes both cells and range of c, to 0..3 with .5 at 0, and a must keep its own.
    c *= 0.5;
    c = c;
    expectDist(a, 1, 3, {1.0 / 3, 1.0 / 3, 1.0 / 3});
    EXPECT_EQ(b.totalprob(), 0.0);
    expectDist(c, 0, 3, {.5, 1.0 / 6, 1.0 / 6, 1.0 / 6});
}

TEST(Dpdf, ComponentWiseHelpers)
{
    DPDF d(0);
    // Two halved points, each invalid alone, add up to a valid mixture. The component-wise calls
    // do not check the sum, unlike the arithmetic operators.
    d.scaleComponentWise(0.5);
    DPDF e(2);
    e.scaleComponentWise(0.5);
    d.addComponentWise(e);
    expectDist(d, 0, 2, {.5, 0, .5});
    d.expandRange(-2);
    d.expandRange(1, 4);
    expectDist(d, -2, 4, {0, 0, .5, 0, .5, 0, 0});
    // A range already covered must not shrink the table.
    d.expandRange(DPDF(-1, 3));
    expectDist(d, -2, 4, {0, 0, .5, 0, .5, 0, 0});
}

using DpdfDeathTest = ::testing::Test;

TEST_F(DpdfDeathTest, ArithmeticOnAnInvalidDistributionStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char *name;
        std::function<void()> op;
    } cases[] = {
        {"shift of a halved point",
         [] {
             DPDF d(1);
             d.scaleComponentWise(0.5);
             d += 1;
         }},
        {"convolution of a zeroed one",
         [] {
             DPDF d(1, 3);
             d.zero();
             d += DPDF(1, 2);
         }},
        {"thinning of a doubled one",
         [] {
             DPDF d(1, 2);
             d.scaleComponentWise(2);
             d *= 0.5;
         }},
        {"validity beyond the tolerance",
         [] {
             // The sum is off by 0.001, ten times the tolerance. isValid stops the program here
             // rather than returning false.
             DPDF d(0);
             d.scaleComponentWise(1.001);
             d.isValid(0.0001);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.op(), "Assertion failed: false, file .*dpdf");
    }
}

TEST(Dpdf, ValidityTolerance)
{
    DPDF d(0);
    d.scaleComponentWise(1.00009);
    EXPECT_TRUE(d.isValid(0.0001));
    d += 2;
    EXPECT_EQ(d.getMin(), 2);
}

} // namespace

// Overflowing bounds wrapped the cell count and wrote past the cells.
TEST_F(DpdfDeathTest, BoundsWhoseWidthOverflowsStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // From -1 to INT_MAX - 1 there are INT_MAX + 1 values, one more than an int can count. The
    // shifts keep a single cell but move it beyond INT_MAX or below INT_MIN.
    const struct {
        const char *name;
        std::function<void()> op;
    } cases[] = {
        {"the widest range", [] { DPDF d(INT_MIN, INT_MAX); }},
        {"a range one wider than int counts", [] { DPDF d(-1, INT_MAX - 1); }},
        {"a shift past the top",
         [] {
             DPDF d(INT_MAX - 1);
             d += 2;
         }},
        {"a sum past the bottom",
         [] {
             DPDF d(INT_MIN + 1);
             d += DPDF(-2);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The pattern asks for a limit in the failed condition, so a stop by the validity check
        // would not pass for this one.
        EXPECT_DEATH(c.op(), "Assertion failed: .*INT_M.*, file .*dpdf");
    }
}
