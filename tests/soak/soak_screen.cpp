// The interface parts of a soak with drawing: what start-up makes, without the title menu.
#include "soak_screen.h"

#include "app/interface.h"
#include "engine/engine.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/firefly.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/event.h"
#include "world/map.h"

#include <memory>

namespace
{
// Builds the display, panels, chooser and fire bars that the interface reaches through its glb
// pointers, and takes them down again. theScreen owns the objects and the globals only point at
// them, so closing has to clear both. soak_openScreen must succeed before soak_display is handed
// to an engine or a frame is drawn.
struct SCREEN {
    std::unique_ptr<DISPLAY> display;
    std::unique_ptr<PANEL> messages, popUp, jacob, weaponInfo;
    std::unique_ptr<CHOOSER> chooser;
    std::unique_ptr<FIREFLY> healthFire, manaFire, coinStack;
};
std::unique_ptr<SCREEN> theScreen;

// The panel lives as long as owner holds it; the returned pointer is a plain view for a global.
PANEL *makePanel(std::unique_ptr<PANEL> &owner, int w, int h, int x, int y)
{
    owner = std::make_unique<PANEL>(w, h, false);
    owner->move(x, y);
    return owner.get();
}
} // namespace

bool soak_openScreen()
{
    // On failure this returns before theScreen or a global is set.
    if (!gfx_openConsole("orcvale soak", false, ORC_SOURCE_DIR "/game/font.png"))
        return false;
    gfx_init();
    theScreen = std::make_unique<SCREEN>();
    SCREEN &s = *theScreen;
    s.display = std::make_unique<DISPLAY>(0, 0, 80, 40);
    glbDisplay = s.display.get();
    event_registerSink(glbDisplay);
    glbMessagePanel = makePanel(s.messages, 40, 10, 20, 40);
    glbPopUp = makePanel(s.popUp, 50, 30, 15, 10);
    glbJacob = makePanel(s.jacob, 15, 6, 65, 2);
    glbJacob->myTransparent = true;
    glbWeaponInfo = makePanel(s.weaponInfo, 20, 20, 1, 2);
    glbWeaponInfo->myTransparent = true;
    s.chooser = std::make_unique<CHOOSER>();
    glbChooser = s.chooser.get();
    // Animated by their own threads, as in the game.
    s.healthFire = std::make_unique<FIREFLY>(0, 80, 1, FIRECURVE_BLOOD, true);
    s.manaFire = std::make_unique<FIREFLY>(0, 80, 1, FIRECURVE_MANA, true);
    s.coinStack = std::make_unique<FIREFLY>(0, 20, 48, FIRECURVE_GOLD, false);
    glbHealthFire = s.healthFire.get();
    glbManaFire = s.manaFire.get();
    glbCoinStack = s.coinStack.get();
    return true;
}

DISPLAY *soak_display()
{
    return glbDisplay;
}

void soak_drawFrame()
{
    redrawWorld();
}

void soak_closeScreen()
{
    // Gives up the counted reference behind glbMap while the display still exists.
    if (glbMap) {
        glbMap->decRef();
        glbMap = nullptr;
    }
    releaseViewCentre();
    glbHealthFire = glbManaFire = glbCoinStack = nullptr;
    // The sink is the display itself, so it is taken off before theScreen.reset() destroys it.
    event_registerSink(nullptr);
    theScreen.reset();
    glbDisplay = nullptr;
    glbMessagePanel = glbPopUp = glbJacob = glbWeaponInfo = nullptr;
    glbChooser = nullptr;
    gfx_shutdown();
    gfx_closeConsole();
}
