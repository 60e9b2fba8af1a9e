// The replayed steps sent through the play loop's frame, each once the engine is idle again.
#include "app/replay_play.h"

#include "app/engine_wait.h"
#include "app/interface.h"
#include "engine/engine.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/map.h"

#include <memory>

namespace
{
const int KEY_TAB = 9;
const int KEY_ESCAPE = 27;

class REPLAYER
{
  public:
    explicit REPLAYER(const REPLAY_PACE &pace) : myPace(pace) {}

    // The first level is the answer to the restart startUp queued.
    void awaitFirstLevel()
    {
        awaitIdle(1);
        (void)glbEngine->awaitRebuild(redrawWorld);
    }

    // False when the replay must end first: stopped, or the window closed.
    bool awaitTurn()
    {
        const uint32_t from = gfx_elapsedMs();
        for (;;) {
            takeRequests();
            if (myStopped || gfx_isWindowClosed())
                return false;
            if (!myPaused && (myFast || gfx_elapsedMs() - from >= uint32_t(myPace.stepMs)))
                return true;
            frame();
        }
    }

    void play(const REPLAY &replay, const REPLAY_STEP &step)
    {
        if (!step.myQuit) {
            send(replay_command(replay, step.myCommand, publishedLevel().get()));
            return;
        }
        // The program was quit, which saves, and started again with a new engine.
        send({ACTION_SAVE, 0, 0, 0});
        restartEngine(step.myNewSeed);
        send({ACTION_RESTART, 1, 0, 0});
    }

  private:
    // The engine is idle: the level it published last is the one it acts on.
    static std::unique_ptr<MAP, void (*)(MAP *)> publishedLevel()
    {
        return {glbEngine->copyMap(), [](MAP *level) {
                    if (level)
                        level->decRef();
                }};
    }

    void send(const COMMAND &command)
    {
        const long target = glbEngine->commandsDone() + 1;
        glbEngine->queue(command);
        awaitIdle(target);
        // The answers are taken here, or a later wait of the play loop would take a stale one.
        if (command.myAction == ACTION_RESTART)
            (void)glbEngine->awaitRebuild(redrawWorld);
        if (command.myAction == ACTION_SAVE)
            glbEngine->awaitSave(redrawWorld);
        // The level the step made is the one shown next.
        redrawWorld();
    }

    // Even with the window closed: the engine is let finish, so that the save on quitting
    // comes after it. Most steps take less than a frame, which is drawn only for the others.
    void awaitIdle(long target)
    {
        awaitCommandsDone(target, [this] { frame(); });
    }

    void frame()
    {
        redrawWorld();
        startRequestedFade();
        takeRequests();
    }

    // What the engine asked of the interface, and the player's key.
    void takeRequests()
    {
        for (BUF text = glbEngine->getNextPopup(); text.isstring() && text.strlen();
             text = glbEngine->getNextPopup()) {
            startRequestedFade();
            // The key that puts a pop-up away does nothing else.
            (void)popupTextFor(text, myPace.popupMs);
        }
        glbMessagePanel->releaseHeldText();
        // The replay holds the commands the player gave in the shop.
        while (glbEngine->getNextShopper() != MOB_NONE)
            ;
        handleKey(gfx_getKey(false));
    }

    void handleKey(int key)
    {
        if (key == ' ')
            myPaused = !myPaused;
        else if (key == KEY_TAB)
            myFast = !myFast;
        else if (key == KEY_ESCAPE)
            myStopped = true;
    }

    REPLAY_PACE myPace;
    bool myPaused = false;
    bool myFast = false;
    bool myStopped = false;
};
} // namespace

REPLAY_RESULT playReplay(const REPLAY &replay, const REPLAY_PACE &pace)
{
    REPLAYER replayer(pace);
    replayer.awaitFirstLevel();
    REPLAY_RESULT result;
    for (const REPLAY_STEP &step : replay.mySteps) {
        if (!replayer.awaitTurn())
            break;
        replayer.play(replay, step);
        result.played++;
    }
    result.windowClosed = gfx_isWindowClosed();
    return result;
}
