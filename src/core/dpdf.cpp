// Exact distributions of integer quantities: construction, queries and arithmetic.
#include "core/dpdf.h"

#include "core/assert.h"
#include "core/rand.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

// The tolerance is the single-precision value of 0.0001.
const double VALID_TOLERANCE = 0.0001f;

// The cells are counted in int; a range as wide as INT_MAX cannot be.
std::unique_ptr<double[]> zeroCells(int lo, int hi)
{
    // The difference is taken in long long, as it may overflow int.
    ORC_ASSERT(lo <= hi && (long long)hi - lo < INT_MAX);
    return std::make_unique<double[]>(size_t(hi - lo) + 1);
}

} // namespace

DPDF::DPDF() : DPDF(0) {}

DPDF::DPDF(int v) : myMin(v), myMax(v), myProb(zeroCells(v, v))
{
    myProb[0] = 1.0;
}

// The cells are sized from myMin and myMax, so those must be declared before myProb. The bounds
// may come in either order.
DPDF::DPDF(int a, int b)
    : myMin(std::min(a, b)), myMax(std::max(a, b)), myProb(zeroCells(myMin, myMax))
{
    long double count = (long double)myMax - myMin + 1;
    double p = double(1.0L / count);
    for (int v = myMin; v <= myMax; v++)
        cell(v) = p;
    validate();
}

DPDF::DPDF(const DPDF &o) : myMin(o.myMin), myMax(o.myMax), myProb(zeroCells(myMin, myMax))
{
    std::memcpy(myProb.get(), o.myProb.get(), size() * sizeof(double));
}

DPDF &DPDF::operator=(const DPDF &o)
{
    if (this != &o) {
        // Allocated before anything changes, so a failed allocation leaves this distribution
        // whole.
        std::unique_ptr<double[]> prob = zeroCells(o.myMin, o.myMax);
        std::memcpy(prob.get(), o.myProb.get(), o.size() * sizeof(double));
        myProb = std::move(prob);
        myMin = o.myMin;
        myMax = o.myMax;
    }
    return *this;
}

DPDF::~DPDF() = default;

double DPDF::probability(int v) const
{
    if (v < myMin || v > myMax)
        return 0.0;
    return cell(v);
}

// 1LL keeps the sum from overflowing at INT_MAX.
double DPDF::probabilityGreaterThan(int v) const
{
    return double(sumFrom(v + 1LL));
}

double DPDF::totalprob() const
{
    return double(sumFrom(myMin));
}

double DPDF::expectedValue() const
{
    long double total = 0;
    for (int v = myMin; v <= myMax; v++)
        total += (long double)v * cell(v);
    return double(total);
}

// A total outside the tolerance ends the program through the assertion.
bool DPDF::isValid(double tolerance) const
{
    long double total = sumFrom(myMin);
    if (total >= 1.0L - tolerance && total <= 1.0L + tolerance)
        return true;
    ORC_ASSERT(false);
    return false;
}

void DPDF::validate() const
{
    isValid(VALID_TOLERANCE);
}

// The first value whose running total exceeds x: for a six-sided die, 0.25 gives 2, as 1/6 is too
// little and 2/6 enough.
int DPDF::getPercentile(double x) const
{
    long double running = 0;
    for (int v = myMin; v <= myMax; v++) {
        running += cell(v);
        if (running > x)
            return v;
    }
    // Reached when x is 1 or rounding left the total short; cells of no probability at the top are
    // passed over.
    for (int v = myMax; v >= myMin; v--) {
        if (cell(v) != 0.0)
            return v;
    }
    return myMax;
}

void DPDF::getQuartile(int &lo, int &q1, int &median, int &q3, int &hi) const
{
    lo = getPercentile(0.0);
    q1 = getPercentile(0.25);
    median = getPercentile(0.5);
    q3 = getPercentile(0.75);
    hi = getPercentile(1.0);
}

// One draw picks the value by its share of 0 to 1. If rounding leaves the total below r, the
// maximum is returned.
int DPDF::evaluate() const
{
    double r = rand_double();
    long double running = 0;
    for (int v = myMin; v <= myMax; v++) {
        running += cell(v);
        if (r < running)
            return v;
    }
    return myMax;
}

DPDF &DPDF::operator+=(int k)
{
    ORC_ASSERT((long long)myMin + k >= INT_MIN && (long long)myMax + k <= INT_MAX);
    myMin += k;
    myMax += k;
    validate();
    return *this;
}

// The two quantities count as independent. For two six-sided dice, 7 collects six products of
// 1/36.
DPDF &DPDF::operator+=(const DPDF &o)
{
    // Each shifted copy of this distribution, weighted by o's p(v), is summed in increasing v;
    // the range keeps the old minimum.
    validate();
    ORC_ASSERT((long long)myMin + o.myMin >= INT_MIN && (long long)myMax + o.myMax <= INT_MAX);
    // Summed apart from this object, so o may be this distribution itself.
    DPDF sum(myMin);
    sum.zero();
    sum.expandRange(myMin + o.myMin, myMax + o.myMax);
    for (int v = o.myMin; v <= o.myMax; v++) {
        double weight = o.cell(v);
        for (int i = myMin; i <= myMax; i++)
            sum.cell(i + v) += cell(i) * weight;
    }
    *this = sum;
    validate();
    return *this;
}

// Negates a copy, so o stays as it was. Subtracting a distribution from itself gives the spread of
// two independent rolls, not 0.
DPDF &DPDF::operator-=(const DPDF &o)
{
    DPDF negated(o);
    negated.negate();
    return *this += negated;
}

// Mirrors the cells and the bounds together: 1 to 6 becomes -6 to -1.
void DPDF::negate()
{
    std::reverse(myProb.get(), myProb.get() + size());
    int lo = -myMax;
    myMax = -myMin;
    myMin = lo;
    validate();
}

// x is a chance from 0 to 1: the quantity keeps its value with chance x and is 0 otherwise.
// Halving a six-sided die puts 0.5 on 0 and 1/12 on each face.
DPDF &DPDF::operator*=(double x)
{
    expandRange(0);
    scaleComponentWise(x);
    cell(0) += 1.0 - x;
    validate();
    return *this;
}

// a and b are copies, so either may be this distribution. A tie at k is counted once, in the
// second term: for two six-sided dice, 6 gets 1/6 * 0 + 1/6 * 1/6 = 1/36.
void DPDF::min(DPDF a, DPDF b)
{
    DPDF result(std::min(a.myMin, b.myMin));
    result.zero();
    result.expandRange(std::min(a.myMax, b.myMax));
    for (int k = result.myMin; k <= result.myMax; k++)
        result.cell(k) =
            double(a.probability(k) * b.sumFrom(k + 1LL) + b.probability(k) * a.sumFrom(k));
    *this = result;
    validate();
}

// The mirror of min(), with "at most k" and "below k" taken as 1 minus a tail, which relies on
// totals of 1. For two six-sided dice, 6 gets 1/6 + 1/6 * 5/6 = 11/36.
void DPDF::max(DPDF a, DPDF b)
{
    DPDF result(std::max(a.myMin, b.myMin));
    result.zero();
    result.expandRange(std::max(a.myMax, b.myMax));
    for (int k = result.myMin; k <= result.myMax; k++)
        result.cell(k) = double(a.probability(k) * (1.0L - b.sumFrom(k + 1LL)) +
                                b.probability(k) * (1.0L - a.sumFrom(k)));
    *this = result;
    validate();
}

// Drops the values up to v and scales the rest back to a total of 1: a six-sided die given more
// than 4 leaves 5 and 6 at 1/2 each. With nothing above v, the result is v + 1 for certain.
void DPDF::applyGivenGreaterThan(int v)
{
    if (v < myMin)
        return;
    long double above = sumFrom(v + 1LL);
    if (above != 0) {
        double scale = double(1.0L / above);
        DPDF kept(v + 1);
        kept.expandRange(myMax);
        for (int i = v + 1; i <= myMax; i++)
            kept.cell(i) = cell(i) * scale;
        *this = kept;
    } else {
        *this = DPDF(v + 1);
    }
    validate();
}

// This, zero() and addComponentWise() do not validate, as totals other than 1 are normal between
// the steps of a calculation.
void DPDF::scaleComponentWise(double x)
{
    for (size_t i = 0; i < size(); i++)
        myProb[i] *= x;
}

void DPDF::zero()
{
    std::fill(myProb.get(), myProb.get() + size(), 0.0);
}

void DPDF::addComponentWise(const DPDF &o)
{
    expandRange(o);
    for (int v = o.myMin; v <= o.myMax; v++)
        cell(v) += o.cell(v);
}

void DPDF::expandRange(int v)
{
    expandRange(v, v);
}

// The range only grows, and new cells are zero. Taking 1 to 6 down to 0 makes seven cells, with
// the old ones copied in from index 1.
void DPDF::expandRange(int a, int b)
{
    int lo = std::min({myMin, a, b});
    int hi = std::max({myMax, a, b});
    if (lo == myMin && hi == myMax)
        return;
    std::unique_ptr<double[]> prob = zeroCells(lo, hi);
    std::memcpy(prob.get() + (myMin - lo), myProb.get(), size() * sizeof(double));
    myProb = std::move(prob);
    myMin = lo;
    myMax = hi;
}

void DPDF::expandRange(const DPDF &o)
{
    expandRange(o.myMin, o.myMax);
}

// A v below the range sums everything, one above it gives 0. The long long index can pass INT_MAX,
// so the loop ends there too.
long double DPDF::sumFrom(long long v) const
{
    long double total = 0;
    for (long long i = std::max<long long>(v, myMin); i <= myMax; i++)
        total += cell(int(i));
    return total;
}
