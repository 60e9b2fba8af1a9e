// The interface parts as start-up makes them, on the console opened once per test process.
#include "frame_fixture.h"

#include "core/text.h"
#include "ui/gfxengine.h"
#include "ui/panel_messages.h"
#include "world/event.h"
#include "world/game_state.h"
#include "world/map.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include <unistd.h>

namespace
{
// The unique_ptr owns the panel and the returned raw pointer is for the interface's global, which
// is valid only while that owner keeps this panel.
PANEL *makePanel(std::unique_ptr<PANEL> &owner, int w, int h, int x, int y)
{
    owner = std::make_unique<PANEL>(w, h, false);
    owner->move(x, y);
    return owner.get();
}
} // namespace

void FrameTest::SetUpTestSuite()
{
    ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    test_openConsole();
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
}

void FrameTest::TearDownTestSuite()
{
    // Only the texts are released here. The console stays open for the next suite in the same
    // process.
    text_clear();
}

void FrameTest::SetUp()
{
    // The engine loads and saves "orc.sav" in the working directory: each test has its own.
    char pattern[] = "/tmp/orcframeXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chdir(pattern), 0);
    // What the interface shows of the game comes from the copies it is given from here on.
    glb_game() = GAME_STATE();
    display = std::make_unique<DISPLAY>(0, 0, 80, 40);
    glbDisplay = display.get();
    event_registerSink(glbDisplay);
    glbMessagePanel = makePanel(messages, 40, 10, 20, 40);
    glbPopUp = makePanel(popUp, 50, 30, 15, 10);
    glbPopUp->setBorder(true, ' ', ATTR_WHITE_ON_PEACH);
    glbPopUp->setRigthMargin(1);
    glbPopUp->setIndent(1);
    glbJacob = makePanel(jacob, 15, 6, 65, 2);
    glbJacob->myTransparent = true;
    glbWeaponInfo = makePanel(weaponInfo, 20, 20, 1, 2);
    glbWeaponInfo->myTransparent = true;
    chooser = std::make_unique<CHOOSER>();
    glbChooser = chooser.get();
    engine = std::make_unique<ENGINE>(glbDisplay);
    glbEngine = engine.get();
    // The new engine thread opens a turn on the message panel when it starts; once it has
    // answered a save it waits, and a test's own prompts are no longer split by that one.
    engine->queue(ACTION_SAVE);
    engine->awaitSave([] {});
    healthFire = std::make_unique<FIREFLY>(0, 80, 1, FIRECURVE_BLOOD, true);
    manaFire = std::make_unique<FIREFLY>(0, 80, 1, FIRECURVE_MANA, true);
    coinStack = std::make_unique<FIREFLY>(0, 20, 48, FIRECURVE_GOLD, false);
    healthFire->setConstant(true);
    manaFire->setConstant(true);
    glbHealthFire = healthFire.get();
    glbManaFire = manaFire.get();
    glbCoinStack = coinStack.get();
    gfx_clearKeyBuf();
}

void FrameTest::TearDown()
{
    engine.reset();
    EXPECT_EQ(chdir("/"), 0);
    EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    glbEngine = nullptr;
    if (glbMap) {
        glbMap->decRef();
        glbMap = nullptr;
    }
    releaseViewCentre();
    glbHealthFire = glbManaFire = glbCoinStack = nullptr;
    healthFire.reset();
    manaFire.reset();
    coinStack.reset();
    event_registerSink(nullptr);
    glbDisplay = nullptr;
    // A menu built and never run leaves its flag up, and the parts go with this test: the
    // tests after it start as no menu, pop-up or panel had been made.
    glbChooserActive = glbPopUpActive = false;
    glbChooser = nullptr;
    glbMessagePanel = glbPopUp = glbJacob = glbWeaponInfo = nullptr;
}

void FrameTest::startLevel()
{
    glbEngine->queue(ACTION_RESTART, 1);
    ASSERT_FALSE(glbEngine->awaitRebuild(redrawWorld));
    // The restart is counted only once the engine waits again: a test that took the count
    // before then would wait for one command too few.
    ASSERT_TRUE(drawUntil([] { return glbEngine->awaitQueued(0); }));
    redrawWorld();
}

bool FrameTest::drawUntil(const std::function<bool()> &done)
{
    uint32_t start = gfx_elapsedMs();
    while (gfx_elapsedMs() - start < 5000) {
        // A frame is drawn before each check, so done() judges what is on the screen now, and at
        // least one frame is drawn even if the condition already held.
        redrawWorld();
        if (done())
            return true;
    }
    return false;
}

void MessagesFrameTest::SetUp()
{
    FrameTest::SetUp();
    msg_registerpanel(glbMessagePanel);
}

void MessagesFrameTest::TearDown()
{
    msg_registerpanel(nullptr);
    FrameTest::TearDown();
}

bool MessagesFrameTest::messagesShow(const std::string &text)
{
    std::string all;
    for (int row = 0; row < glbMessagePanel->getH(); row++)
        all += std::string(" ") + glbMessagePanel->rowText(row).buffer();
    std::istringstream words(all);
    std::string joined;
    for (std::string word; words >> word;)
        joined += word + " ";
    return joined.find(text) != std::string::npos;
}
