// The engine's side of the saved game: saving on the save command, resuming on a restart.
#include "creatures/mob.h"
#include "engine_fixture.h"
#include "fixtures/room_fixture.h"
#include "world/game_state.h"
#include "world/map.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// True when the file can be opened for reading, so a path with nothing there gives false.
bool exists(const char *path)
{
    return std::ifstream(path).good();
}

// Reads the position from the published level. The reference taken by copyMap is given back only
// after the position has been copied out, since the last decRef frees the level. There is no null
// check, so a level with an avatar must have been published already.
POS avatarPos(ENGINE &engine)
{
    MAP *map = engine.copyMap();
    POS pos = map->getAvatar()->getPos();
    map->decRef();
    return pos;
}
} // namespace

TEST_F(EngineTest, ASavedGameIsResumedOnceWhereItStood)
{
    restart();
    for (int i = 0; i < 4; i++)
        engine->queue(ACTION_BUMP, 1, 0);
    engine->queue(ACTION_SAVE);
    // Commands run in the order queued, so once the save is answered the four bumps are done and
    // the position read below is the one in the file.
    engine->awaitSave(countFrame);
    ASSERT_TRUE(exists(MAP::SAVE_FILE));
    const POS before = avatarPos(*engine);

    engine->queue(ACTION_RESTART, 1);
    // True means that the level came from the file, false that a new game was started.
    EXPECT_TRUE(engine->awaitRebuild(countFrame));
    // Resuming uses up the file, which is why the second restart below finds nothing to resume and
    // answers false.
    EXPECT_FALSE(exists(MAP::SAVE_FILE));
    const POS after = avatarPos(*engine);
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.angle(), before.angle());

    engine->queue(ACTION_RESTART, 1);
    EXPECT_FALSE(engine->awaitRebuild(countFrame));
}

TEST_F(EngineTest, ADamagedSaveIsKeptAsideAndANewGameStarts)
{
    {
        // The inner block closes the stream, so the bytes are on file before the engine is told to
        // read them.
        std::ofstream junk(MAP::SAVE_FILE, std::ios::binary);
        junk << "not a saved game";
    }
    testing::internal::CaptureStderr();
    engine->queue(ACTION_RESTART, 1);
    EXPECT_FALSE(engine->awaitRebuild(countFrame));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_FALSE(exists(MAP::SAVE_FILE));
    EXPECT_TRUE(exists("orc.sav.damaged"));
    // The answer comes before the new level is published.
    EXPECT_TRUE(eventually([&] {
        MAP *map = engine->copyMap();
        bool hasAvatar = map && map->getAvatar();
        if (map)
            map->decRef();
        return hasAvatar;
    }));
}

TEST_F(EngineTest, ASaveThatFailsAnswersWithItsReasonAndOneThatWorksWithNone)
{
    // Caught: a failed save was answered as a success, so quitting lost the game unseen.
    restart();
    // A directory under the save's name makes the write fail whatever rights the test runs with.
    // It stays empty, so rmdir can clear the way for the second save.
    ASSERT_EQ(mkdir(MAP::SAVE_FILE, 0700), 0);
    testing::internal::CaptureStderr();
    engine->queue(ACTION_SAVE);
    const std::string why = engine->awaitSave(countFrame);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(why.find("Is a directory"), std::string::npos) << why;
    ASSERT_EQ(rmdir(MAP::SAVE_FILE), 0);
    engine->queue(ACTION_SAVE);
    EXPECT_EQ(engine->awaitSave(countFrame), "");
    EXPECT_TRUE(exists(MAP::SAVE_FILE));
}

TEST_F(EngineTest, ARefusedSaveIsToldWithWhereItIsKept)
{
    // Opening a pipe to read would normally wait for a writer, so this restart can be answered
    // only if the engine turns the pipe away without such a wait.
    ASSERT_EQ(mkfifo(MAP::SAVE_FILE, 0600), 0);
    testing::internal::CaptureStderr();
    engine->queue(ACTION_RESTART, 1);
    EXPECT_FALSE(engine->awaitRebuild(countFrame));
    testing::internal::GetCapturedStderr();
    const SAVE_REFUSAL refusal = engine->loadRefusal();
    EXPECT_EQ(refusal.why, "not a regular file");
    EXPECT_EQ(refusal.keptAs, "orc.sav.damaged");
    // A later restart with nothing there refuses nothing.
    engine->queue(ACTION_RESTART, 1);
    EXPECT_FALSE(engine->awaitRebuild(countFrame));
    EXPECT_EQ(engine->loadRefusal().why, "");
}

TEST_F(EngineTest, ADeadAvatarIsNeverSaved)
{
    // Fault: quitting after a death saved the dead, so the death could be resumed.
    {
        MAP_HOLDER level;
        ROOM *r = drawRoom(*level, {"#####", "#...#", "#...#", "#####"});
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(r->buildPos(2, 1));
        level->setAvatar(avatar);
        // Losing exactly its current hit points brings the avatar to 0. The level is then written
        // straight to the file, without the engine's save command.
        avatar->gainHP(-avatar->getHP());
        std::ofstream out(MAP::SAVE_FILE, std::ios::binary);
        out << level->saveBytes();
    }
    engine->queue(ACTION_RESTART, 1);
    ASSERT_TRUE(engine->awaitRebuild(countFrame));
    // The dead avatar's file is resumed and removed like any other, so a file found at the end
    // could only come from the save queued next.
    ASSERT_FALSE(exists(MAP::SAVE_FILE));
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    EXPECT_FALSE(exists(MAP::SAVE_FILE));
}

TEST_F(EngineTest, TheDelusionEndsOnlyWithTheLastOrc)
{
    // Fault: the delusion ended on the first turn whatever orcs were left.
    for (bool orcLeft : {true, false}) {
        SCOPED_TRACE(orcLeft ? "a villager left" : "none left");
        {
            MAP_HOLDER level;
            ROOM *r = drawRoom(*level, {"######", "#....#", "#....#", "######"});
            MOB *avatar = MOB::create(MOB_AVATAR);
            avatar->setPos(r->buildPos(1, 1));
            level->setAvatar(avatar);
            if (orcLeft)
                MOB::create(MOB_FARMER)->setPos(r->buildPos(4, 2));
            // The delusion is a global that goes into the saved bytes, so it is 50 only while they
            // are made and is then put back for the rest of the process.
            const int delusion = glbDelusion;
            glbDelusion = 50;
            std::ofstream out(MAP::SAVE_FILE, std::ios::binary);
            out << level->saveBytes();
            glbDelusion = delusion;
        }
        engine->queue(ACTION_RESTART, 1);
        ASSERT_TRUE(engine->awaitRebuild(countFrame));
        // One turn is enough to tell the cases apart: with the farmer left the delusion stays 50,
        // with nobody left it drops to 0.
        engine->queue(ACTION_WAIT);
        engine->queue(ACTION_SAVE);
        engine->awaitSave(countFrame);
        std::ifstream in(MAP::SAVE_FILE, std::ios::binary);
        char head[8] = {};
        ASSERT_TRUE(in.read(head, sizeof head));
        // Bytes 4 to 7 hold the delusion, lowest byte first: 50 is stored as 50, 0, 0, 0. The cast
        // to uint8_t keeps a byte of 128 or more from being sign-extended into the higher ones.
        const int32_t saved =
            int32_t(uint32_t(uint8_t(head[4])) | uint32_t(uint8_t(head[5])) << 8 |
                    uint32_t(uint8_t(head[6])) << 16 | uint32_t(uint8_t(head[7])) << 24);
        EXPECT_EQ(saved, orcLeft ? 50 : 0);
        in.close();
        std::remove(MAP::SAVE_FILE);
    }
}
