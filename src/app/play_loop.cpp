// The play loop: one frame, the engine's pop-ups, then one key as a command or an interface action.
#include "app/interface.h"
#include "app/item_menus.h"

#include "app/character_sheet.h"
#include "app/config.h"
#include "app/history.h"
#include "app/shop_menu.h"
#include "core/text.h"
#include "creatures/mob.h"
#include "engine/engine.h"
#include "engine/view_hook.h"
#include "ui/display.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/map.h"

#include <atomic>

namespace
{

const int KEY_ESCAPE = 27;
// How long a frame waits for the turn its key asked for, so that it shows that turn rather
// than the level before it; a turn takes a fraction of a millisecond.
const int TURN_WAIT_MS = 8;

// The engine asks on its own thread; the world view belongs to this one.
class FADE_REQUEST : public VIEW_HOOK
{
  public:
    void fadeFromWhite() override { myPending = true; }
    // Starts a fade that was asked for since the last call.
    void start()
    {
        if (myPending.exchange(false) && glbDisplay)
            glbDisplay->fadeFromWhite();
    }

  private:
    std::atomic<bool> myPending{false};
};
FADE_REQUEST theFadeRequest;

// The engine asks for a fade before it queues the text that goes with it.
void showEnginePopups()
{
    for (BUF text = glbEngine->getNextPopup(); text.isstring() && text.strlen();
         text = glbEngine->getNextPopup()) {
        startRequestedFade();
        popupText(text, 1000);
    }
}

bool avatarMeditates()
{
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    return avatar && avatar->getHP() > 0 && avatar->getMeditatePos().valid();
}

bool insideView(int x, int y)
{
    return x >= glbDisplay->getX() && y >= glbDisplay->getY() &&
           x < glbDisplay->getX() + glbDisplay->getWidth() &&
           y < glbDisplay->getY() + glbDisplay->getHeight();
}

// The square under the pointer is described as it moves; a click walks there.
void followPointer(const GFX_MOUSE &mouse)
{
    if (!mouse.known || !insideView(mouse.cx, mouse.cy)) {
        if (mouse.moved)
            clearLookLine();
        return;
    }
    if (mouse.clicks) {
        clearLookLine();
        travelTo(mouse.cx, mouse.cy);
        return;
    }
    if (!mouse.moved)
        return;
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    BUF text = describeCellAt(mouse.cx, mouse.cy, avatar && avatar->hasItem(ITEM_BLIND));
    if (text.isstring())
        setLookLine(text);
    else
        clearLookLine();
}

// Keys are case-sensitive; a key without a binding does nothing. True when the player quits.
bool handleKey(int key)
{
    switch (key) {
    case '?':
    case GFX_KEYF1:
        showHelp();
        return false;
    case 'a':
        popupText(text_lookup("game", "about"), 0);
        return false;
    case gfx_ctrlKey('p'):
        showMessageHistory();
        return false;
    case 'C':
        showCharacterScreen();
        return false;
    case 'N':
        glbConfig->status.numbers = !glbConfig->status.numbers;
        return false;
    case 'W':
        popupText(text_lookup("welcome", "You1"), 0);
        return false;
    case 'e':
    case '/':
        glbEngine->queue(ACTION_ROTATE, 1);
        return false;
    case 'r':
    case '*':
        glbEngine->queue(ACTION_ROTATE, 3);
        return false;
    case 's':
        glbEngine->queue(ACTION_SEARCH);
        return false;
    case 'm':
        glbEngine->queue(ACTION_MEDITATE);
        return false;
    case 'o':
        glbEngine->queue(ACTION_EXPLORE);
        return false;
    case 'Z':
        glbEngine->queue(ACTION_REST);
        return false;
    case '<':
        glbEngine->queue(ACTION_TRAVEL_VILLAGE);
        return false;
    case 'f':
    case '0':
        firePrompt();
        return false;
    case 'i':
        inventoryMenu();
        return false;
    case 'z':
    case '+':
        zapMenu();
        return false;
    case 'x':
        doExamine();
        return false;
    case 'O':
        return optionsMenu();
    case 'P':
        toggleFullScreen();
        return false;
    case 'v':
        return claimVictory();
    case 'Q':
        return true;
    case 'R':
        // One Shift away from the turn of the view: a game is not lost to a slip.
        if (!confirmGiveUp())
            return false;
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

VIEW_HOOK *playViewHook()
{
    return &theFadeRequest;
}

void startRequestedFade()
{
    theFadeRequest.start();
}

void playLoop()
{
    bool quit = false;
    while (!quit && !gfx_isWindowClosed()) {
        redrawWorld();
        startRequestedFade();
        showEnginePopups();
        glbMessagePanel->pageHeldText();
        runWaitingShops();
        // Death is dealt with before any key of the frame is read.
        if (avatarIsDead()) {
            quit = afterDeath();
            continue;
        }
        // The frame drawn above has waited its time, so the key is read without a wait.
        int key = gfx_getKey(false);
        followPointer(gfx_takeMouse());
        if (key)
            clearLookLine();
        // A key stops a walk of many turns, and does nothing else.
        if (key && glbEngine->isRunning()) {
            glbEngine->queue(ACTION_STOP);
            key = 0;
        }
        if (!key)
            continue;
        int dx, dy;
        // A direction is consumed: its key reaches no other binding.
        if (gfx_cookDir(key, dx, dy, GFX_COOKDIR_ALL)) {
            glbEngine->queue(ACTION_BUMP, dx, dy);
            key = 0;
        }
        quit = handleKey(key);
        (void)glbEngine->awaitQueued(TURN_WAIT_MS);
    }
}
