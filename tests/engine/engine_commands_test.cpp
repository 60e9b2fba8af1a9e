// Commands as they come from outside the engine: codes it must refuse, and the sight after a
// turned view.
#include "creatures/shop.h"
#include "engine_fixture.h"
#include "world/game_state.h"
#include "world/map.h"

#include <gtest/gtest.h>

TEST_F(EngineTest, ShopCommandsNamingNoServiceAreRefusedWithoutATurn)
{
    // Caught: a shop code outside the services ended the program on an assertion.
    restart();
    const int turn = publishedTime();
    for (int code : {int(SHOP_NONE), int(NUM_SHOPS), -1, 1000})
        engine->queue(ACTION_SHOP, code, 0, 0);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    EXPECT_EQ(publishedTime(), turn);
}

TEST_F(EngineTest, ATurnedViewIsSeenAtOnce)
{
    // Caught: the level published after a turn of the view kept the sight of the old view.
    restart();
    ASSERT_TRUE(eventually([&] { return engine->commandsDone() == 1; }));
    engine->queue(ACTION_ROTATE, 1);
    ASSERT_TRUE(eventually([&] { return engine->commandsDone() == 2; }));
    MAP *shown = engine->copyMap();
    MAP *fresh = new MAP(*shown);
    fresh->incRef();
    fresh->rebuildFOV();
    EXPECT_TRUE(fresh->saveBytes() == shown->saveBytes());
    fresh->decRef();
    shown->decRef();
}

TEST_F(EngineTest, ALevelOfADepthOutOfRangeIsSavedAndResumed)
{
    // Caught: a restart at a negative depth made a level whose save the loader refused.
    for (int depth : {-5, 0, 1 << 30}) {
        SCOPED_TRACE(depth);
        engine->queue(ACTION_RESTART, depth);
        EXPECT_FALSE(engine->awaitRebuild(countFrame));
        engine->queue(ACTION_SAVE);
        engine->awaitSave(countFrame);
        engine->queue(ACTION_RESTART, 1);
        EXPECT_TRUE(engine->awaitRebuild(countFrame));
    }
}
