// The interface parts as start-up makes them, on the console opened once per test process.
#include "frame_fixture.h"

#include "core/text.h"
#include "ui/gfxengine.h"
#include "world/event.h"
#include "world/map.h"

#include <libtcod/console.h>

#include <ostream>

namespace
{
class CONSOLE_ENVIRONMENT : public ::testing::Environment
{
  public:
    void TearDown() override
    {
        if (myOpen) {
            gfx_shutdown();
            gfx_closeConsole();
        }
    }
    bool myOpen = false;
};

CONSOLE_ENVIRONMENT *theConsole = static_cast<CONSOLE_ENVIRONMENT *>(
    ::testing::AddGlobalTestEnvironment(new CONSOLE_ENVIRONMENT));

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
    if (theConsole->myOpen)
        return;
    ASSERT_TRUE(gfx_openConsole("orcvale tests", false, ORC_SOURCE_DIR "/game/font.png"));
    gfx_init();
    theConsole->myOpen = true;
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
}

void FrameTest::TearDownTestSuite()
{
    text_clear();
}

void FrameTest::SetUp()
{
    display = std::make_unique<DISPLAY>(0, 0, 80, 40);
    glbDisplay = display.get();
    event_bindSink(glbDisplay, glbDisplay);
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
    gfx_clearKeyBuf();
}

void FrameTest::TearDown()
{
    engine.reset();
    glbEngine = nullptr;
    if (glbMap) {
        glbMap->decRef();
        glbMap = nullptr;
    }
    releaseViewCentre();
    event_bindSink(glbDisplay, nullptr);
    glbDisplay = nullptr;
}

void FrameTest::startLevel()
{
    glbEngine->queue(ACTION_RESTART, 1);
    ASSERT_FALSE(glbEngine->awaitRebuild(redrawWorld));
}

std::ostream &operator<<(std::ostream &os, const RGB &c)
{
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

RGB cellBack(int x, int y)
{
    TCOD_color_t c = TCOD_console_get_char_background(nullptr, x, y);
    return {c.r, c.g, c.b};
}

std::string cellText(int x, int y, int n)
{
    std::string s;
    for (int k = 0; k < n; k++)
        s += char(TCOD_console_get_char(nullptr, x + k, y));
    return s;
}

void pushLetter(char c)
{
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = SDL_Keycode(c);
    down.key.keysym.scancode = SDL_Scancode(SDL_SCANCODE_A + (c - 'a'));
    SDL_PushEvent(&down);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.text[0] = c;
    SDL_PushEvent(&typed);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
}
