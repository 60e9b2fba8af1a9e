// The commands of the menus and prompts, and what the menus remember between uses.
#include "app/item_menus.h"

#include "engine/engine.h"

int glbLastItemIdx = 0;
ACTION_NAMES glbLastItemAction = ACTION_NONE;
SPELL_NAMES glbLastSpell = SPELL_NONE;

namespace
{
MENU_RECORDER theRecorder;
} // namespace

void menu_setRecorder(MENU_RECORDER recorder)
{
    theRecorder = std::move(recorder);
}

void menu_queue(ACTION_NAMES action, int dx, int dy, int dz)
{
    if (theRecorder) {
        COMMAND command;
        command.myAction = action;
        command.myDX = dx;
        command.myDY = dy;
        command.myDZ = dz;
        theRecorder(command);
        return;
    }
    glbEngine->queue(action, dx, dy, dz);
}
