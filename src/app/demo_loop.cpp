// The demo's moves sent through the play loop's frame, each once the engine is idle again.
#include "app/demo_play.h"

#include "app/engine_wait.h"
#include "app/interface.h"
#include "engine/engine.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/map.h"

#include <memory>

namespace
{
const int POPUP_MS = 2500;

class DEMO_PLAYER
{
  public:
    DEMO_PLAYER(BOT_PLAN plan, int stepMs) : myBot(plan), myStepMs(stepMs) {}

    void awaitFirstLevel()
    {
        awaitIdle(1);
        (void)glbEngine->awaitRebuild(redrawWorld);
    }

    // False when a key or the closed window ends the demo first.
    bool awaitTurn()
    {
        const uint32_t from = gfx_elapsedMs();
        do {
            frame();
            if (myStopped || gfx_isWindowClosed())
                return false;
        } while (gfx_elapsedMs() - from < uint32_t(myStepMs));
        return true;
    }

    DEMO_RESULT::END move(long &moves)
    {
        // The engine is idle: the level it published last is the one it acts on.
        std::unique_ptr<MAP, void (*)(MAP *)> level(glbEngine->copyMap(), [](MAP *map) {
            if (map)
                map->decRef();
        });
        if (!level)
            return DEMO_RESULT::DIED;
        BOT_MOVE next = myBot.next(*level);
        if (next.kind == BOT_MOVE::STOP)
            return DEMO_RESULT::DIED;
        if (next.kind == BOT_MOVE::CLAIM_VICTORY)
            return DEMO_RESULT::CLAIMED_VICTORY;
        send(next.command);
        moves++;
        return DEMO_RESULT::HANDED_OVER;
    }

  private:
    void send(const COMMAND &command)
    {
        const long target = glbEngine->commandsDone() + 1;
        glbEngine->queue(command);
        awaitIdle(target);
        redrawWorld();
    }

    // The engine is let finish even when a key comes, so that what follows sees its level.
    void awaitIdle(long target)
    {
        awaitCommandsDone(target, [this] { frame(); });
    }

    void frame()
    {
        redrawWorld();
        startRequestedFade();
        for (BUF text = glbEngine->getNextPopup(); text.isstring() && text.strlen();
             text = glbEngine->getNextPopup()) {
            startRequestedFade();
            myStopped = popupTextFor(text, POPUP_MS) != 0 || myStopped;
        }
        glbMessagePanel->releaseHeldText();
        // The bot buys with the shop's commands; a menu would wait for a key.
        while (glbEngine->getNextShopper() != MOB_NONE)
            ;
        myStopped = gfx_getKey(false) != 0 || myStopped;
    }

    BOT myBot;
    int myStepMs;
    bool myStopped = false;
};
} // namespace

DEMO_RESULT playDemo(BOT_PLAN plan, int stepMs)
{
    DEMO_PLAYER player(plan, stepMs);
    player.awaitFirstLevel();
    DEMO_RESULT result;
    for (;;) {
        if (!player.awaitTurn()) {
            result.end = gfx_isWindowClosed() ? DEMO_RESULT::WINDOW_CLOSED
                                              : DEMO_RESULT::HANDED_OVER;
            return result;
        }
        DEMO_RESULT::END end = player.move(result.moves);
        if (end != DEMO_RESULT::HANDED_OVER) {
            result.end = end;
            return result;
        }
    }
}
