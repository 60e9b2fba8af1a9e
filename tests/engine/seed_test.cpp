// Replaying a game from the seed the engine prints for it.
#include "creatures/mob.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace
{

// Every square, creature and item of the level, uids aside (they count on through a process).
std::string fingerprint(const MAP &map)
{
    std::string out;
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                out += char('0' + room->getTile(x, y));
        for (int i = 0; i < room->mobs().entries(); i++) {
            const MOB *mob = room->mobs()(i);
            out += " m" + std::to_string(mob->getDefinition()) + "@" +
                   std::to_string(mob->getPos().x()) + "," + std::to_string(mob->getPos().y());
        }
        for (int i = 0; i < room->items().entries(); i++)
            out += " i" + std::to_string(room->items()(i)->getDefinition());
        out += '\n';
    }
    return out;
}

// Builds the given number of games in one engine; the fingerprint of each, and the seeds printed.
std::vector<std::string> playGames(ENGINE &engine, int games, std::vector<long> &seeds)
{
    std::vector<std::string> levels;
    testing::internal::CaptureStderr();
    for (int g = 0; g < games; g++) {
        engine.queue(ACTION_RESTART, 1);
        EXPECT_FALSE(engine.awaitRebuild([] {}));
        // Answered once the rebuilt level is published.
        engine.queue(ACTION_SAVE);
        engine.awaitSave([] {});
        // The save only marks the point; the next restart would resume it.
        std::remove(MAP::SAVE_FILE);
        MAP *map = engine.copyMap();
        levels.push_back(map ? fingerprint(*map) : "");
        if (map)
            map->decRef();
    }
    std::string printed = testing::internal::GetCapturedStderr();
    std::regex line("the seed of this game is ([0-9]+) \\(--seed \\1 replays it\\)\n");
    for (std::sregex_iterator it(printed.begin(), printed.end(), line), end; it != end; ++it)
        seeds.push_back(std::stol((*it)[1]));
    return levels;
}

TEST_F(EngineTest, APrintedSeedReplaysItsGame)
{
    stopEngine();
    std::vector<long> seeds;
    std::vector<std::string> first;
    {
        ENGINE engine(nullptr, 1234);
        first = playGames(engine, 2, seeds);
    }
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0], 1234);
    EXPECT_NE(first[0], first[1]);

    for (int g = 0; g < 2; g++) {
        SCOPED_TRACE(g);
        std::vector<long> again;
        ENGINE engine(nullptr, seeds[size_t(g)]);
        std::vector<std::string> replay = playGames(engine, 1, again);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0], seeds[size_t(g)]);
        EXPECT_TRUE(replay[0] == first[size_t(g)]);
    }
}

// A resumed game printed a fresh seed, which does not replay it.
TEST_F(EngineTest, AResumedGamePrintsNoSeed)
{
    stopEngine();
    ENGINE engine(nullptr, 77);
    engine.queue(ACTION_RESTART, 1);
    (void)engine.awaitRebuild([] {});
    engine.queue(ACTION_SAVE);
    engine.awaitSave([] {});
    testing::internal::CaptureStderr();
    engine.queue(ACTION_RESTART, 1);
    bool resumed = engine.awaitRebuild([] {});
    std::string printed = testing::internal::GetCapturedStderr();
    std::remove(MAP::SAVE_FILE);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(printed.find("the seed of this game"), std::string::npos) << printed;
}

} // namespace
