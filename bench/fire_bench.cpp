// Fire bars: one animation tick of a full coin pile, and the constant health bar rebuilt.
#include "core/rand.h"
#include "ui/firefly.h"

#include <benchmark/benchmark.h>

namespace
{

// The most coins the stack holds, all at rest: every tick settles and redraws them all.
void BM_FireTickFullPile(benchmark::State &state)
{
    rand_setseed(7);
    auto pile = FIREFLY::makeStill(0, 20, 48, FIRECURVE_GOLD, false);
    pile->setTarget(960);
    for (int i = 0; i < 20000 && pile->getParticles().entries() < 960; i++)
        pile->tick(0.02f);
    for (int i = 0; i < 200; i++)
        pile->tick(0.02f);
    for (auto _ : state)
        pile->tick(0.02f);
}
BENCHMARK(BM_FireTickFullPile)->Unit(benchmark::kMicrosecond);

void BM_FireTickHealthBar(benchmark::State &state)
{
    auto bar = FIREFLY::makeStill(0, 80, 1, FIRECURVE_BLOOD, true);
    bar->setConstant(true);
    int frame = 0;
    for (auto _ : state) {
        bar->setRatioLiving(float(++frame % 50) / 50);
        bar->tick(0.02f);
    }
}
BENCHMARK(BM_FireTickHealthBar)->Unit(benchmark::kMicrosecond);

} // namespace
