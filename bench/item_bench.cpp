// Benchmarks of item names: the display name of a stack, and of an identified potion stack.
#include "items/item.h"
#include "world/game_state.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_ItemGetNameStack(benchmark::State &state)
{
    std::unique_ptr<ITEM> arrows(ITEM::create(ITEM_ARROW));
    for (auto _ : state) {
        BUF name = arrows->getName();
        benchmark::DoNotOptimize(name.buffer());
    }
}
BENCHMARK(BM_ItemGetNameStack);

// The of-clause plural, the broken prefix and the true-name lookup together.
void BM_ItemGetNameIdentifiedBroken(benchmark::State &state)
{
    glb_game() = GAME_STATE::newGame();
    std::unique_ptr<ITEM> rings(ITEM::create(ITEM_RUBY_RING));
    rings->markMagicClassKnown();
    rings->setCount(3);
    rings->setBroken(true);
    for (auto _ : state) {
        BUF name = rings->getName();
        benchmark::DoNotOptimize(name.buffer());
    }
    glb_game() = GAME_STATE::newGame();
}
BENCHMARK(BM_ItemGetNameIdentifiedBroken);
} // namespace
