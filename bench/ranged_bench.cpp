// Benchmarks of ranged combat: one burst of area 3, and a whole cast of Firestorm.
#include "shipped_level.h"

#include "creatures/mob.h"
#include "creatures/ranged_ops.h"
#include "world/fireball.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

namespace
{
// The 5 x 5 block around the avatar at the start, with a blast that harms nobody, so every
// round meets the same creatures.
void BM_FireballArea3(benchmark::State &state)
{
    MAP *map = buildShippedLevel(1);
    MOB *avatar = map->getAvatar();
    ATTACK_OP harmless(avatar, DPDF(0), ELEMENT_FIRE);
    for (auto _ : state)
        avatar->getPos().fireball(avatar, 3, '*', ATTR_PULSE_FIRE, harmless);
    map->decRef();
}
BENCHMARK(BM_FireballArea3)->Unit(benchmark::kMicrosecond);

// Paying, the flight, the burst with its damage and deaths, and the count of spent mana, on a
// fresh copy of the level each round (the copy is not timed).
void BM_CastFirestorm(benchmark::State &state)
{
    MAP *level = buildShippedLevel(1);
    for (auto _ : state) {
        state.PauseTiming();
        MAP *copy = new MAP(*level);
        copy->incRef();
        MOB *avatar = copy->getAvatar();
        avatar->gainMP(50);
        state.ResumeTiming();
        benchmark::DoNotOptimize(avatar->actionCast(SPELL_FIRESTORM, 1, 0));
        state.PauseTiming();
        copy->decRef();
        state.ResumeTiming();
    }
    level->decRef();
}
BENCHMARK(BM_CastFirestorm)->Unit(benchmark::kMicrosecond);
} // namespace
