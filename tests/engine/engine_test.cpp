// The engine thread: command order, level publication by reference count, answers, pop-ups.
#include "engine/engine.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "engine_fixture.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

TEST_F(EngineTest, CopyMapIsNullBeforeTheFirstRestart)
{
    const int turn = publishedTime();
    engine->queue(ACTION_WAIT);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    EXPECT_EQ(engine->copyMap(), nullptr);
    // Without a level no turn passes.
    EXPECT_EQ(publishedTime(), turn);
}

TEST_F(EngineTest, QueuedCommandsRunInOrderEachWithItsOwnTurn)
{
    restart();
    const int turn = publishedTime();
    for (int i = 0; i < 10; i++)
        engine->queue(ACTION_WAIT);
    // The save is answered only after every wait before it has had its turn.
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    EXPECT_EQ(publishedTime(), clockAfter(turn, 10));
}

TEST_F(EngineTest, AwaitSaveReturnsAtOnceWhenItsAnswerIsThere)
{
    restart();
    engine->queue(ACTION_SAVE);
    engine->queue(ACTION_SAVE);
    // Answered after both saves, so both save answers wait already; it resumes the save.
    engine->queue(ACTION_RESTART, 1);
    EXPECT_TRUE(engine->awaitRebuild(countFrame));
    frames = 0;
    engine->awaitSave(countFrame);
    EXPECT_EQ(frames, 0);
}

TEST_F(EngineTest, PublishedLevelsStayUnchangedAndTheLastHolderFreesThem)
{
    ASSERT_EQ(liveMaps(), 0);
    restart();
    // The engine keeps two: the one it publishes and the copy it goes on with.
    EXPECT_TRUE(eventually([] { return liveMaps() == 2; }));

    MAP *held = engine->copyMap();
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held->getAvatar(), nullptr);
    const int id = held->getId();
    const int rooms = held->numRooms();
    MOB *avatar = held->getAvatar();
    const POS where = avatar->getPos();

    for (int i = 0; i < 3; i++)
        engine->queue(ACTION_WAIT);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    EXPECT_TRUE(eventually([held] { return held->refCount() == 1; }));
    EXPECT_TRUE(steadily([] { return liveMaps() == 3; }));

    EXPECT_EQ(held->getId(), id);
    EXPECT_EQ(held->numRooms(), rooms);
    EXPECT_EQ(held->getAvatar(), avatar);
    EXPECT_EQ(avatar->getPos().map(), held);
    EXPECT_TRUE(avatar->getPos() == where);

    MAP *newer = engine->copyMap();
    EXPECT_NE(newer, held);
    EXPECT_EQ(newer->getId(), id);
    EXPECT_NE(newer->getAvatar(), avatar);

    held->decRef();
    // The engine may be between dropping its last publication and making its next copy.
    EXPECT_TRUE(steadily([] { return liveMaps() == 2; }));
    newer->decRef();
    stopEngine();
    EXPECT_EQ(liveMaps(), 0);
}

TEST_F(EngineTest, ARestartReplacesTheLevel)
{
    restart();
    MAP *first = engine->copyMap();
    restart();
    MAP *second = engine->copyMap();
    EXPECT_GT(second->getId(), first->getId());
    first->decRef();
    second->decRef();
    EXPECT_TRUE(eventually([] { return liveMaps() == 2; }));
}

TEST_F(EngineTest, PopupsAndShopsComeOutInOrderAndNeverBlock)
{
    EXPECT_FALSE(engine->getNextPopup().isstring());
    EXPECT_EQ(engine->getNextShopper(), MOB_NONE);

    char text[] = "first";
    engine->popupText(text);
    std::strcpy(text, "later");
    BUF second;
    second.strcpy("second");
    engine->popupText(second);
    engine->shopRequest(MOB_SMITH);
    engine->shopRequest(MOB_HEALER);

    EXPECT_STREQ(engine->getNextPopup().buffer(), "first");
    EXPECT_STREQ(engine->getNextPopup().buffer(), "second");
    EXPECT_FALSE(engine->getNextPopup().isstring());
    EXPECT_EQ(engine->getNextShopper(), MOB_SMITH);
    EXPECT_EQ(engine->getNextShopper(), MOB_HEALER);
    EXPECT_EQ(engine->getNextShopper(), MOB_NONE);
}

TEST_F(EngineTest, ABumpMovesTheAvatarInThePublishedLevel)
{
    restart();
    MAP *before = engine->copyMap();
    MOB *avatar = before->getAvatar();
    int dx = 0, dy = 0;
    for (int angle = 0; angle < 8 && !dx && !dy; angle++) {
        int sx, sy;
        rand_angletodir(angle, sx, sy);
        if (avatar->canMoveDir(sx, sy, true))
            dx = sx, dy = sy;
    }
    ASSERT_TRUE(dx || dy);
    const POS want = avatar->getPos().delta(dx, dy);
    const int turn = publishedTime();

    engine->queue(ACTION_BUMP, dx, dy);
    engine->queue(ACTION_ROTATE, 1);
    engine->queue(ACTION_SEARCH);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    MAP *after = engine->copyMap();
    const POS got = after->getAvatar()->getPos();
    EXPECT_EQ(got.roomId(), want.roomId());
    EXPECT_EQ(got.x(), want.x());
    EXPECT_EQ(got.y(), want.y());
    EXPECT_EQ(got.angle(), (want.angle() + 1) & 3);
    // The step and the search took a turn each; turning took none.
    EXPECT_EQ(publishedTime(), clockAfter(turn, 2));
    EXPECT_EQ(after->getAvatar()->getSearchPower(), 1);
    // The view follows the step.
    EXPECT_TRUE(got.flag() & MAPFLAG_FOV);
    before->decRef();
    after->decRef();
}

TEST_F(EngineTest, RefusedShotsCastsAndThrowsTakeNoTurnAndBadCodesNameNothing)
{
    restart();
    // The level resumed with the book of fireball carried, as a spell is cast from its book.
    {
        MAP *shown = engine->copyMap();
        MAP *level = new MAP(*shown);
        level->incRef();
        shown->decRef();
        glb_game() = level->game();
        level->getAvatar()->addItem(ITEM::create(glb_spelldefs[SPELL_FIREBALL].book));
        std::ofstream(MAP::SAVE_FILE, std::ios::binary) << level->saveBytes();
        level->decRef();
        engine->queue(ACTION_RESTART, 1);
        ASSERT_TRUE(engine->awaitRebuild(countFrame));
    }
    const int turn = publishedTime();
    engine->queue(ACTION_FIRE, 1, 0);
    engine->queue(ACTION_CAST, 1, 0, NUM_SPELLS + 3);
    engine->queue(ACTION_CAST, 1, 0, -1);
    engine->queue(ACTION_THROW, 1, 0, 99);
    engine->queue(ACTION_THROW, 1, 0, -1);
    // Without mana the four points are paid in life, and the turn is spent.
    engine->queue(ACTION_CAST, 0, 0, SPELL_FIREBALL);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    MAP *after = engine->copyMap();
    EXPECT_EQ(publishedTime(), clockAfter(turn, 1));
    EXPECT_EQ(after->getAvatar()->getHP(), after->getAvatar()->getDef().maxhp - 4);
    after->decRef();
}

TEST_F(EngineTest, EveryOtherCreatureActsAfterEachUsedTurn)
{
    restart();
    MAP *before = engine->copyMap();
    for (int i = 0; i < 20; i++)
        engine->queue(ACTION_WAIT);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    MAP *after = engine->copyMap();
    PTRLIST<MOB *> mobs;
    before->getAllMobs(mobs);
    int moved = 0;
    for (int i = 0; i < mobs.entries(); i++) {
        MOB *now = after->findMob(mobs(i)->getUID());
        if (now && !(now->getPos() == mobs(i)->getPos()))
            moved++;
    }
    // The level's wanderers cannot all have stood still for twenty turns.
    EXPECT_GT(moved, 0);
    before->decRef();
    after->decRef();
}

TEST_F(EngineTest, ARestartToADepthNoSaveCouldHoldStartsTheFirstLevel)
{
    // Fault: a restart to depth 0 built a level of depth 0.
    for (int depth : {0, -2, SAVE_MAX_QUANTITY + 1}) {
        SCOPED_TRACE(depth);
        const int before = glbMapId;
        engine->queue(ACTION_RESTART, depth);
        ASSERT_FALSE(engine->awaitRebuild(countFrame));
        int level = -1;
        ASSERT_TRUE(eventually([&] {
            MAP *published = engine->copyMap();
            bool fresh = published && published->getId() > before;
            if (fresh)
                level = published->getLevel();
            if (published)
                published->decRef();
            return fresh;
        }));
        EXPECT_EQ(level, 1);
    }
}
