// Starting a game, or going back to the saved one, with the greeting.
#include "app/interface.h"

#include "core/text.h"
#include "engine/engine.h"
#include "ui/gfxengine.h"
#include "ui/msg.h"

bool reloadLevel(bool alreadyQueued)
{
    if (gfx_isWindowClosed())
        return true;
    glbLevel = 1;
    msg_restart();
    if (!alreadyQueued)
        glbEngine->queue(ACTION_RESTART, glbLevel);
    bool loaded = glbEngine->awaitRebuild(redrawWorld);
    popupText(text_lookup("welcome", loaded ? "Back" : "You1"), 1000);
    redrawWorld();
    return gfx_isWindowClosed();
}
