// Start-up and orderly end: the window, the screen areas, the engine and the settings file.
#include "app/interface.h"

#include "app/cmdline.h"
#include "app/config.h"
#include "app/font_choice.h"
#include "core/checked_file.h"
#include "core/data_dir.h"
#include "core/rand.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/replay.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/firefly.h"
#include "ui/gfx_renderer.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "ui/panel_messages.h"
#include "world/event.h"
#include "world/game_state.h"
#include "world/map.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

CONFIG *glbConfig = nullptr;
DISPLAY *glbDisplay = nullptr;
PANEL *glbMessagePanel = nullptr;
PANEL *glbPopUp = nullptr;
PANEL *glbJacob = nullptr;
PANEL *glbWeaponInfo = nullptr;
CHOOSER *glbChooser = nullptr;
FIREFLY *glbHealthFire = nullptr;
FIREFLY *glbManaFire = nullptr;
FIREFLY *glbCoinStack = nullptr;
int glbLevel = 1;

namespace
{

const char *const CONFIG_FILE = "../orc.cfg";
// The largest font sheet opened; the largest shipped is some 40 kB.
const size_t FONT_MAX_BYTES = 8 << 20;

// Owns what the globals above point at, from start-up to the orderly end.
struct INTERFACE_PARTS {
    std::unique_ptr<CONFIG> config;
    std::unique_ptr<DISPLAY> display;
    std::unique_ptr<PANEL> messagePanel, popUp, jacob, weaponInfo;
    std::unique_ptr<CHOOSER> chooser;
    std::unique_ptr<ENGINE> engine;
    std::unique_ptr<FIREFLY> healthFire, manaFire, coinStack;
};
INTERFACE_PARTS theParts;

// The panels' waiting loops draw the world through it.
class WORLD_FRAMES : public FRAME_DRAWER
{
  public:
    void drawFrame() override { redrawWorld(); }
};
WORLD_FRAMES theWorldFrames;

void loadSettings()
{
    theParts.config = std::make_unique<CONFIG>();
    glbConfig = theParts.config.get();
    glbConfig->load(CONFIG_FILE);
}

GFX_RENDERER rendererSetting(const BUF &setting)
{
    const std::string value = setting.buffer() ? setting.buffer() : "";
    if (value == "software")
        return GFX_RENDERER::SOFTWARE;
    if (value == "gl")
        return GFX_RENDERER::GL;
    if (value != "auto")
        fprintf(stderr,
                "orcvale: screen.renderer is \"%s\", none of auto, software and gl; "
                "auto is used\n",
                value.c_str());
    return GFX_RENDERER::AUTO;
}

PANEL *makePanel(std::unique_ptr<PANEL> &owner, int w, int h, int x, int y)
{
    owner = std::make_unique<PANEL>(w, h, false);
    owner->move(x, y);
    return owner.get();
}

void createEngine(long seed)
{
    theParts.engine = std::make_unique<ENGINE>(glbDisplay, seed);
    glbEngine = theParts.engine.get();
    engine_registerViewHook(playViewHook());
}

// In the order the screen table lists them; the engine comes after them, as it starts its thread.
void createScreenAreas()
{
    theParts.display = std::make_unique<DISPLAY>(0, 0, 80, 40);
    glbDisplay = theParts.display.get();
    // The world redraw draws only the engine's published copies.
    glbDisplay->setFixedMaps(true);
    event_registerSink(glbDisplay);

    glbMessagePanel = makePanel(theParts.messagePanel, 40, 10, 20, 40);
    msg_registerpanel(glbMessagePanel);
    glbPopUp = makePanel(theParts.popUp, 50, 30, 15, 10);
    glbPopUp->setBorder(true, ' ', ATTR_WHITE_ON_PEACH);
    glbPopUp->setRigthMargin(1);
    glbPopUp->setIndent(1);
    glbJacob = makePanel(theParts.jacob, 15, 6, 65, 2);
    glbJacob->myTransparent = true;
    glbWeaponInfo = makePanel(theParts.weaponInfo, 20, 20, 1, 2);
    glbWeaponInfo->myTransparent = true;

    theParts.chooser = std::make_unique<CHOOSER>();
    glbChooser = theParts.chooser.get();
    glbChooser->move(40, 25, CHOOSER::JUSTIFY_CENTER, CHOOSER::JUSTIFY_CENTER);
    glbChooser->setBorder(true, ' ', ATTR_WHITE_ON_PEACH);
    glbChooser->setIndent(1);
    glbChooser->setRigthMargin(1);
}

FIREFLY *makeFire(std::unique_ptr<FIREFLY> &owner, int width, int height, FireCurve curve,
                  bool horizontal, bool constant)
{
    owner = std::make_unique<FIREFLY>(0, width, height, curve, horizontal);
    owner->setConstant(constant);
    return owner.get();
}

void createFireBars()
{
    glbHealthFire = makeFire(theParts.healthFire, 80, 1, FIRECURVE_BLOOD, true, true);
    glbManaFire = makeFire(theParts.manaFire, 80, 1, FIRECURVE_MANA, true, true);
    glbCoinStack =
        makeFire(theParts.coinStack, 20, 48, FIRECURVE_GOLD, false, !glbConfig->coins.dynamic);
}

void destroyFireBars()
{
    glbHealthFire = glbManaFire = glbCoinStack = nullptr;
    theParts.healthFire.reset();
    theParts.manaFire.reset();
    theParts.coinStack.reset();
}

// The cell asked for, or the largest whose window fits the desktop; false, with one line, for
// a size that was not shipped.
bool chooseFont(const COMMAND_LINE &options, std::string &file)
{
    const std::string fontsDir = data_path("fonts");
    std::vector<CELL_SIZE> cells = font_shippedCells(fontsDir.c_str());
    CELL_SIZE cell = DEFAULT_CELL;
    int w = 0, h = 0;
    if (options.cellW) {
        cell = {options.cellW, options.cellH};
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
            fprintf(stderr, "orcvale: there is no font of %dx%d cells; there are %s\n", cell.w,
                    cell.h, font_cellList(cells).c_str());
            return false;
        }
    } else if (gfx_desktopSize(w, h)) {
        cell = font_chooseCell(cells, w, h);
    }
    file = font_file(cell, data_path("font.png").c_str(), fontsDir.c_str());
    // The library opens the font by its name, and would wait on a pipe or read a device for
    // ever: the file is checked as every other the game reads.
    CHECKED_READ font = file_checkReadable(file, FONT_MAX_BYTES);
    if (!font) {
        fprintf(stderr, "Cannot load the font \"%s\": %s\n", file.c_str(), font.why.c_str());
        return false;
    }
    return true;
}

} // namespace

bool startUp(const COMMAND_LINE &options)
{
    gfx_setFrameRate(60);
    loadSettings();
    // Before the font is chosen, which is the first call into SDL.
    const GFX_RENDERER_CHOICE renderer =
        gfx_chooseRenderer(rendererSetting(glbConfig->screen.renderer));
    std::string font;
    if (!chooseFont(options, font) ||
        !gfx_openConsole("Grevish Orcs", glbConfig->screen.full, font.c_str()))
        return false;
    // Beside the seed line the engine prints, as the two say how to play a run again.
    fprintf(stderr, "%s\n", gfx_rendererLine(renderer).c_str());
    gfx_startJoystickSubsystem();
    long seed = options.hasSeed ? options.seed : long(time(nullptr));
    // The interface's own generator (fire, pulses) follows the engine's seed, so that a replay
    // draws the same frames too.
    rand_setseed(seed);
    gfx_init();
    MAP::init();
    text_init();
    createScreenAreas();
    // After the message panel is there, as the replay's first prompt goes to it.
    if (!options.replayFile.empty())
        replay_startAfresh();
    createEngine(seed);
    createFireBars();
    gfx_registerFrameDrawer(&theWorldFrames);
    glbEngine->queue(ACTION_RESTART, 1);
    return true;
}

void restartEngine(long seed)
{
    // The old engine's thread is joined before the new one starts, so the two never both
    // post to the display.
    theParts.engine.reset();
    glbEngine = nullptr;
    engine_registerViewHook(nullptr);
    createEngine(seed);
}

void endOnEngineFault()
{
    const std::string why = glbEngine->fault();
    std::fprintf(stderr, "orcvale: %s\n", why.c_str());
    closeDown();
    std::exit(1);
}

void quitGame()
{
    // A settings file that is not written says why on standard error itself.
    (void)glbConfig->save(CONFIG_FILE);
    closeDown();
}

void closeDown()
{
    // Nothing draws from here on; the engine stops before the level copies and the display
    // it posts to are let go.
    gfx_registerFrameDrawer(nullptr);
    theParts.engine.reset();
    glbEngine = nullptr;
    msg_registerpanel(nullptr);
    event_registerSink(nullptr);
    if (glbMap) {
        glbMap->decRef();
        glbMap = nullptr;
    }
    releaseViewCentre();
    destroyFireBars();
    gfx_shutdown();
    gfx_closeConsole();
    // The texts and fragments live as long as the program; they go last so that a leak check
    // at exit sees only real leaks.
    text_clear();
    MAP::clearFragments();
}
