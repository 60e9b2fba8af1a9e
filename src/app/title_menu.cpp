// The title menu: instructions, play, the two display settings and quitting.
#include "app/interface.h"

#include "app/config.h"
#include "core/text.h"
#include "defs/glbdef.h"
#include "ui/chooser.h"
#include "ui/firefly.h"
#include "ui/gfxengine.h"

namespace
{

const int KEY_ESCAPE = 27;
const int KEY_ENTER = 10;

// Options go in by their number, so the position getChoice() reports can be handed straight to
// actOn() as the option.
void fillMenu()
{
    glbChooser->clear();
    glbChooser->myAttr = ATTR_LIGHTGREY;
    for (int option = 0; option < NUM_OPTIONS; option++)
        glbChooser->appendChoice(glb_optiondefs[option]);
    glbChooser->setChoice(0);
}

enum MENU_OUTCOME { STAY, PLAY, QUIT };

// Returns STAY for whatever leaves the menu open, including an unknown option, so the loop in
// optionsMenu() ends only on PLAY, QUIT or a closed window.
MENU_OUTCOME actOn(int option)
{
    switch (option) {
    case OPTION_INSTRUCTIONS:
        showHelp();
        return STAY;
    case OPTION_PLAY:
        return PLAY;
    case OPTION_TOGGLECOINS:
        // The stack is constant when it is not dynamic, so the old value is passed before the
        // flip: with dynamic true, constant becomes true and dynamic then false.
        glbCoinStack->setConstant(glbConfig->coins.dynamic);
        glbConfig->coins.dynamic = !glbConfig->coins.dynamic;
        return STAY;
    case OPTION_FULLSCREEN:
        toggleFullScreen();
        return STAY;
    case OPTION_QUIT:
        return QUIT;
    default:
        return STAY;
    }
}

} // namespace

void toggleFullScreen()
{
    glbConfig->screen.full = !glbConfig->screen.full;
    gfx_setFullscreen(glbConfig->screen.full);
}

// True only for the quit option; escape, play and a closed window all give false.
bool optionsMenu()
{
    fillMenu();
    glbChooserActive = true;
    MENU_OUTCOME outcome = STAY;
    while (outcome == STAY && !gfx_isWindowClosed()) {
        redrawWorld();
        int key = gfx_getKey(false);
        glbChooser->processKey(key);
        if (key == KEY_ESCAPE)
            outcome = PLAY;
        else if (key == KEY_ENTER || key == ' ')
            outcome = actOn(glbChooser->getChoice());
    }
    glbChooserActive = false;
    return outcome == QUIT;
}
