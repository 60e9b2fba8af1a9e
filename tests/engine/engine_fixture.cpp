// A running engine for each test.
#include "engine_fixture.h"

#include "world/game_state.h"
#include "world/map.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

// Makes seconds * 100 checks with 10 ms between them, so the default of 10 seconds gives 1000
// checks; time spent inside the condition comes on top.
bool eventually(const std::function<bool()> &condition, int seconds)
{
    for (int i = 0; i < seconds * 100; i++) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check, for a condition that came true during the final sleep.
    return condition();
}

bool steadily(const std::function<bool()> &condition)
{
    for (int i = 0; i < 100; i++) {
        if (!eventually(condition))
            return false;
        // Twenty checks in a row, 5 ms apart, make up the tenth of a second. One false check drops
        // the count and the outer loop starts again, at most 100 times.
        int held = 0;
        while (held < 20 && condition()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            held++;
        }
        if (held == 20)
            return true;
    }
    return false;
}

int EngineTest::frames = 0;
const std::function<void()> EngineTest::countFrame = [] {
    frames++;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
};

void EngineTest::SetUpTestSuite()
{
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
}

void EngineTest::SetUp()
{
    // The engine saves into and loads from the working directory: each test has its own.
    char pattern[] = "/tmp/orcengineXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chdir(pattern), 0);
    // Levels a test draws are saved with this thread's game, which the test before may have
    // set to one of its own.
    glb_game() = GAME_STATE();
    frames = 0;
    engine = std::make_unique<ENGINE>(nullptr);
}

void EngineTest::TearDown()
{
    engine.reset();
    // Not left in a folder that is gone, for the tests after that are no engine tests.
    EXPECT_EQ(chdir("/"), 0);
    std::system(("rm -rf '" + folder + "'").c_str());
}

int EngineTest::publishedTime() const
{
    MAP *published = engine->copyMap();
    if (!published)
        return 0;
    int time = published->game().myGameMoves;
    published->decRef();
    return time;
}

void EngineTest::restart()
{
    const int before = glbMapId;
    const long done = engine->commandsDone();
    engine->queue(ACTION_RESTART, 1);
    ASSERT_FALSE(engine->awaitRebuild(countFrame));
    // The answer comes before the new level is published.
    ASSERT_TRUE(eventually([&] {
        MAP *published = engine->copyMap();
        int id = published ? published->getId() : 0;
        if (published)
            published->decRef();
        return id > before;
    }));
    // And the restart is counted after that, when the engine waits again: a test that counts
    // its own commands from here on counts from an idle engine.
    ASSERT_TRUE(eventually([&] { return engine->commandsDone() > done; }));
}
