// The generator's draws: a seed gives the same level, and the turns after it (every creature
// acting, sight, copies and publication between) draw the same numbers in the same order.
#include "creatures/mob.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
uint64_t mix(uint64_t hash, uint64_t value)
{
    return (hash ^ value) * 1099511628211ULL;
}

// Every square's tile and flags (but what the avatar has seen, which draws nothing), each
// creature's kind, square and health, each item's kind.
uint64_t levelHash(const MAP &map)
{
    uint64_t hash = 14695981039346656037ULL;
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                hash = mix(hash, uint64_t(room->getTile(x, y)) << 8 |
                                     uint64_t(room->getFlag(x, y) & ~MAPFLAG_SEEN));
        for (int i = 0; i < room->mobs().entries(); i++) {
            const MOB *mob = room->mobs()(i);
            const POS &p = mob->getPos();
            hash = mix(hash, uint64_t(mob->getDefinition()));
            hash = mix(hash, uint64_t(p.x() << 16 | p.y() << 4 | p.angle()));
            hash = mix(hash, uint64_t(uint32_t(mob->getHP())));
        }
        for (int i = 0; i < room->items().entries(); i++)
            hash = mix(hash, uint64_t(room->items()(i)->getDefinition()));
    }
    return hash;
}

TEST_F(EngineTest, ASeedGivesTheSameLevelAndTheSameTurns)
{
    stopEngine();
    // Recorded from the plain paths; a change here means a draw was added, lost or moved.
    struct {
        long seed;
        uint64_t level;
        uint64_t afterTurns;
    } cases[] = {{5, 17032277968305486826ULL, 11578046936524349688ULL},
                 {77, 12252528740912794338ULL, 11393054507168889572ULL}};
    const int TURNS = 40;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seed);
        testing::internal::CaptureStderr();
        ENGINE engine(nullptr, c.seed);
        engine.queue(ACTION_RESTART, 1);
        ASSERT_FALSE(engine.awaitRebuild([] {}));
        // The rebuild is answered before its level is published and counted.
        ASSERT_TRUE(eventually([&] { return engine.commandsDone() >= 1; }));
        MAP *map = engine.copyMap();
        ASSERT_TRUE(map);
        uint64_t level = levelHash(*map);
        map->decRef();
        for (int t = 0; t < TURNS; t++)
            engine.queue(ACTION_SEARCH);
        // Forty turns of every creature take a while under a sanitizer on a busy machine.
        ASSERT_TRUE(eventually([&] { return engine.commandsDone() >= 1 + TURNS; }, 300));
        map = engine.copyMap();
        uint64_t afterTurns = levelHash(*map);
        map->decRef();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(afterTurns, c.afterTurns);
    }
}
} // namespace
