// Starting a game, or going back to the saved one, with the greeting.
#include "app/interface.h"

#include "core/text.h"
#include "creatures/msg.h"
#include "engine/engine.h"
#include "ui/gfxengine.h"

// Waits for a restart already queued, drawing frames meanwhile, then reports a refused save before
// the greeting, whose text depends on whether a saved game was loaded.
bool awaitLevel()
{
    glbLevel = 1;
    msg_restart();
    bool loaded = glbEngine->awaitRebuild(redrawWorld);
    tellRefusedSave();
    return loaded;
}

// True means the window was closed, which the play loop takes as quitting.
bool greetPlayer(bool loaded)
{
    if (gfx_isWindowClosed())
        return true;
    popupText(text_lookup("welcome", loaded ? "Back" : "You1"), 1000);
    redrawWorld();
    return gfx_isWindowClosed();
}

bool reloadLevel(bool alreadyQueued)
{
    if (gfx_isWindowClosed())
        return true;
    if (!alreadyQueued)
        glbEngine->queue(ACTION_RESTART, 1);
    return greetPlayer(awaitLevel());
}
