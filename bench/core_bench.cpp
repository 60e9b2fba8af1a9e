// Benchmarks of the game draws and of distribution arithmetic.
#include "core/dice.h"
#include "core/rand.h"

#include <benchmark/benchmark.h>

// Setup that must not be timed stays outside the loops, such as seeding the generator; both dice
// distributions are built inside, because += changes the left one each round.
static void BM_RandChoice(benchmark::State &state)
{
    rand_setseed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(rand_choice(37));
}
BENCHMARK(BM_RandChoice);

static void BM_DpdfConvolveTwoDice(benchmark::State &state)
{
    const DICE a{2, 6, 0}, b{1, 8, 0};
    for (auto _ : state) {
        DPDF d = a.buildDPDF();
        d += b.buildDPDF();
        benchmark::DoNotOptimize(d.probability(7));
    }
}
BENCHMARK(BM_DpdfConvolveTwoDice);
