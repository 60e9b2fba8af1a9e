// The play loop: one frame, the engine's pop-ups, then one key as a command or an interface action.
#include "app/interface.h"

#include "core/text.h"
#include "creatures/mob.h"
#include "engine/engine.h"
#include "ui/gfxengine.h"
#include "world/map.h"

namespace {

const int KEY_ESCAPE = 27;

void showEnginePopups()
{
    for (BUF text = glbEngine->getNextPopup(); text.isstring() && text.strlen();
         text = glbEngine->getNextPopup())
        popupText(text, 1000);
}

bool avatarMeditates()
{
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    return avatar && avatar->getHP() > 0 && avatar->getMeditatePos().valid();
}

// Keys are case-sensitive; a key without a binding does nothing. True when the player quits.
bool handleKey(int key)
{
    switch (key) {
    case '?':
    case GFX_KEYF1:
        popupText(text_lookup("game", "help"), 0);
        return false;
    case 'a':
        popupText(text_lookup("game", "about"), 0);
        return false;
    case 'W':
        popupText(text_lookup("welcome", "You1"), 0);
        return false;
    case 'O':
        return optionsMenu();
    case 'P':
        toggleFullScreen();
        return false;
    case 'Q':
        return true;
    case 'R':
        return reloadLevel(false);
    case KEY_ESCAPE:
        // Escape ends a meditation rather than leaving the game.
        if (avatarMeditates()) {
            glbEngine->queue(ACTION_MEDITATE);
            return false;
        }
        return optionsMenu();
    default:
        return false;
    }
}

} // namespace

void playLoop()
{
    bool quit = false;
    while (!quit && !gfx_isWindowClosed()) {
        redrawWorld();
        showEnginePopups();
        int key = gfx_getKey(false);
        int dx, dy;
        if (gfx_cookDir(key, dx, dy, GFX_COOKDIR_ALL))
            glbEngine->queue(ACTION_BUMP, dx, dy);
        quit = handleKey(key);
    }
}
