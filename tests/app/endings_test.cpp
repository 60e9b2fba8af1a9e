// The ends of a game: the death fade, the victory claim, and the ending files.
#include "fixtures/clock.h"
#include "frame_fixture.h"

#include "core/scramble.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "ui/gfx_fade.h"
#include "ui/gfxengine.h"
#include "ui/msg_recorder.h"
#include "world/game_state.h"
#include "world/map.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool awaitTurns()
{
    // The engine answers a save only once every command before it has run.
    glbEngine->queue(ACTION_SAVE);
    glbEngine->awaitSave(redrawWorld);
    return true;
}

// The test's folder as a game directory: a save/ folder to run in and the built data files.
class EndingTest : public FrameTest
{
  protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        root = folder;
        ASSERT_EQ(mkdir((root + "/save").c_str(), 0755), 0);
        ASSERT_EQ(symlink(ORC_DATA_DIR, (root + "/data").c_str()), 0);
        ASSERT_EQ(chdir((root + "/save").c_str()), 0);
    }
    void TearDown() override { FrameTest::TearDown(); }

    std::string root;
};

} // namespace

TEST_F(EndingTest, TheDeathFadeRunsTheWorldOnAndThrowsAwayKeys)
{
    startLevel();
    ASSERT_TRUE(awaitTurns());
    const int turn = spd_gettime();
    for (char c : std::string("llllR"))
        pushLetter(c);
    deathCoolDown();
    ASSERT_TRUE(awaitTurns());
    // One wait every 200 ms of the five seconds, counted from the first tick. The avatar lives
    // here, so the speed phases take turns of their own between the waits.
    EXPECT_GE(spd_gettime(), clockAfter(turn, 23));
    EXPECT_LE(spd_gettime(), clockAfter(turn, 25));
    EXPECT_EQ(gfx_getKey(false), 0);
    EXPECT_EQ(gfx_getFade(), 255);
}

TEST_F(EndingTest, AVictoryWithOrcsLeftIsRefused)
{
    startLevel();
    redrawWorld();
    ASSERT_NE(glbMap, nullptr);
    ASSERT_GT(glbMap->getNumOrcs(), 0);
    MSG_RECORDER messages;
    EXPECT_FALSE(claimVictory());
    EXPECT_NE(messages.text().find("You haven't achieved victory conditions.  "), std::string::npos)
        << messages.text();
    EXPECT_FALSE(glbPopUpActive);
}

// Presses Escape every 150 ms from a thread of its own, until it is destroyed.
class ESCAPE_PRESSER
{
  public:
    ESCAPE_PRESSER()
        : myThread([this] {
              while (!myDone) {
                  pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
                  std::this_thread::sleep_for(std::chrono::milliseconds(150));
              }
          })
    {
    }
    ~ESCAPE_PRESSER()
    {
        myDone = true;
        myThread.join();
    }

  private:
    std::atomic<bool> myDone{false};
    std::thread myThread;
};

TEST_F(EndingTest, ACleanVictoryWritesItsTextAndStartsANewGameBeforeTheMenu)
{
    startLevel();
    redrawWorld();
    ASSERT_NE(glbMap, nullptr);
    const int before = glbMap->getId();
    glbFinalPax = true;
    bool quit = true;
    {
        // Each key closes the victory text, then the greeting once its second is up, then leaves
        // the title menu to play.
        ESCAPE_PRESSER presser;
        quit = claimVictory();
    }
    EXPECT_FALSE(quit);
    EXPECT_EQ(readFile(root + "/NOORCS.TXT"), readFile(ORC_SOURCE_DIR "/game/noorcs.txt"));
    EXPECT_FALSE(glbFinalPax) << "the new game keeps the old outcome";
    ASSERT_TRUE(drawUntil([before] { return glbMap && glbMap->getId() != before; }));
    EXPECT_GT(glbMap->getAvatar()->getHP(), 0);
}

TEST_F(EndingTest, AnEndingWritesItsFileEqualToItsPlainText)
{
    struct EndingCase {
        const char *name;
        bool clean;
        const char *written;
        const char *plain;
    };
    const EndingCase cases[] = {
        {"no magic", true, "NOORCS.TXT", "noorcs.txt"},
        {"after the delusion", false, "ARTMSG.TXT", "artmsg.txt"},
    };
    for (const EndingCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(artMessage(c.clean));
        const std::string plain = readFile(ORC_SOURCE_DIR "/game/" + std::string(c.plain));
        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(readFile(root + "/" + c.written), plain);
        ASSERT_EQ(unlink((root + "/" + c.written).c_str()), 0);
    }
}

TEST_F(EndingTest, AnEndingFileThatCannotBeWrittenIsSaidOnce)
{
    ASSERT_EQ(mkdir((root + "/ARTMSG.TXT").c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(artMessage(false));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("ARTMSG.TXT"), std::string::npos);

    // Without the scrambled file the text is empty.
    ASSERT_EQ(unlink((root + "/data").c_str()), 0);
    EXPECT_TRUE(artMessage(true));
    EXPECT_EQ(readFile(root + "/NOORCS.TXT"), "");
}

namespace
{
// Every villager of the shown level gone from its counts, so that no orc is left.
void clearOrcs(MAP *map)
{
    for (int kind = 0; kind < NUM_MOBS; kind++)
        if (glb_mobdefs[kind].deludedorc)
            while (map->getMobKindCount(MOB_NAMES(kind)) > 0)
                map->decMobKindCount(MOB_NAMES(kind));
}

bool exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}
} // namespace

TEST_F(EndingTest, AVictoryWritesTheTextOfItsOutcomeAndTheDeadClaimNone)
{
    struct VictoryCase {
        const char *name;
        bool finalPax;
        int wasDeluded;
        bool dead;
        bool claimed;
        const char *written;
    };
    const VictoryCase cases[] = {
        {"without magic", true, 0, false, true, "NOORCS.TXT"},
        {"after the delusion", false, 30, false, true, "ARTMSG.TXT"},
        {"neither", false, 0, false, true, nullptr},
        {"dead, without magic", true, 0, true, false, nullptr},
    };
    for (const VictoryCase &c : cases) {
        SCOPED_TRACE(c.name);
        startLevel();
        redrawWorld();
        ASSERT_NE(glbMap, nullptr);
        const int before = glbMap->getId();
        clearOrcs(glbMap);
        MOB *avatar = glbMap->getAvatar();
        if (c.dead)
            avatar->gainHP(-avatar->getHP());
        glbFinalPax = c.finalPax;
        glbWasDeluded = c.wasDeluded;
        MSG_RECORDER messages;
        {
            ESCAPE_PRESSER presser;
            EXPECT_FALSE(claimVictory());
        }
        const bool refused =
            messages.text().find("You haven't achieved victory conditions.") != std::string::npos;
        EXPECT_EQ(refused, !c.claimed);
        for (const char *file : {"NOORCS.TXT", "ARTMSG.TXT"}) {
            const bool wanted = c.written && !strcmp(file, c.written);
            EXPECT_EQ(exists(root + "/" + file), wanted) << file;
            if (wanted) {
                EXPECT_FALSE(readFile(root + "/" + file).empty());
            }
            unlink((root + "/" + file).c_str());
        }
        if (c.claimed) {
            ASSERT_TRUE(drawUntil([before] { return glbMap && glbMap->getId() != before; }));
        }
        glbFinalPax = false;
        glbWasDeluded = 0;
    }
}
