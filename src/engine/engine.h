// ENGINE: the thread that owns the live level, carries out commands and publishes copies.
#pragma once

#include "core/buf.h"
#include "core/lock.h"
#include "core/queue.h"
#include "core/thread.h"
#include "creatures/mob_outlet.h"
#include "defs/glbdef.h"
#include "engine/command.h"
#include "engine/run.h"
#include "engine/view_hook.h"
#include "world/game_state.h"
#include "world/save_file.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class DISPLAY;
class ITEM;
class MAP;
class MOB;

// Registers itself as the creatures' outlet while it lives.
class ENGINE : public MOB_OUTLET
{
  public:
    // Starts the engine thread, which waits for the first command. The first game is built
    // from seed, each later one from a seed drawn from the game before; every game's seed is
    // printed on standard error, so that it can be replayed. Without one, the clock's.
    explicit ENGINE(DISPLAY *display);
    ENGINE(DISPLAY *display, long seed);
    // Stops the engine thread after the command it is carrying out, then releases both maps.
    ~ENGINE();
    ENGINE(const ENGINE &) = delete;
    ENGINE &operator=(const ENGINE &) = delete;

    // Called from outside the engine thread. Those that wait assert it, as the engine thread
    // would wait on itself.
    void queue(ACTION_NAMES action, int dx = 0, int dy = 0, int dz = 0);
    // Any code at all, as a replay file may hold: the engine refuses what it does not know.
    void queue(const COMMAND &command);
    // A counted reference to the last published level, which the caller gives back with
    // MAP::decRef(); null before the first level exists.
    MAP *copyMap();
    // A null BUF when no pop-up waits; never blocks.
    BUF getNextPopup();
    // MOB_NONE when no shop waits; never blocks.
    MOB_NAMES getNextShopper();
    // Both poll and call drawFrame between tries, so the interface keeps drawing while it waits.
    // True when the level came from the save file.
    bool awaitRebuild(const std::function<void()> &drawFrame);
    // Empty when the game was saved or there was none to save (no level, a dead avatar); else
    // why it could not be, and the file of the game before stays as it was.
    std::string awaitSave(const std::function<void()> &drawFrame);
    // After awaitRebuild: a saved game that could not be loaded and what became of it; its why
    // is empty when none was refused.
    SAVE_REFUSAL loadRefusal() const { return myLoadRefusal; }
    // Commands carried out so far, each counted once its level is published and the engine
    // waits for the next: a driver that waits for the count knows the engine is idle.
    long commandsDone() const { return myCommandsDone.load(std::memory_order_acquire); }
    // Waits at most ms for every command queued so far to be done (as above); true when they
    // are. A frame drawn after it shows the turn its key asked for.
    bool awaitQueued(int ms) const;

    // The seed the game in play was built from; negative for one resumed from its save.
    long gameSeed() const { return myGameSeed.load(std::memory_order_acquire); }
    // Turns the world took since the game began or was resumed.
    long turnsPlayed() const { return myTurnsPlayed.load(std::memory_order_acquire); }

    // Explore, travel or rest goes on, a turn at a time; any command queued stops it.
    bool isRunning() const { return myRunning.load(std::memory_order_acquire); }
    // The pause between the turns of a run, so that a player can follow it: 50 ms, 20 steps a
    // second. A driver that does not watch may take 0.
    void setRunPace(int ms) { myRunPaceMs = ms; }
    // The bad data that stopped the engine while it built a level (a room type without
    // fragments, a village without a free square), or empty. Once stopped the engine takes no
    // command more, and answers no wait.
    bool hasFault() const { return myFaulted.load(std::memory_order_acquire); }
    std::string fault() const { return hasFault() ? myFault : std::string(); }

    // From the creatures the engine runs, or any thread: the queues lock.
    void popupText(const char *text);
    void popupText(BUF text) override;
    void shopRequest(MOB_NAMES shopkeeper) override;
    // The engine thread's alone; both assert it.
    void updateMap();
    void mainLoop();

  private:
    bool onEngineThread() const { return myEngineThread.load() == std::this_thread::get_id(); }
    static void *threadMain(void *engine);
    // 0 once the engine has stopped on a fault.
    int awaitAnswer(QUEUE<int> &answers, const std::function<void()> &drawFrame);

    MOB *liveAvatar() const;
    // True when the command used time.
    bool perform(const COMMAND &command);
    // The avatar's part of the dispatch: whether it must be alive, and the turn an action used.
    // shop: the keeper whose shop the command answers, MOB_NONE when none was opened.
    bool performByAvatar(const COMMAND &command, MOB_NAMES shop);
    bool needsLivingAvatar(MOB *avatar);
    // engine_items.cpp: drop, break, quaff, eat or wear a carried item.
    static bool performItemAction(MOB *avatar, int action, ITEM *item);
    bool spendTurn(bool used);
    // forced: the speed phases took the avatar's turn, and no command was carried out.
    void endTurn(const COMMAND &command, bool forced);
    void checkDelusionEnd();
    // "Your health is low!" once each time health falls below a third.
    void warnOfLowHealth();
    // engine_run.cpp: a run starts with its first turn; true when that used time.
    bool startRun(const COMMAND &command);
    bool stepRun();
    // After each turn of a run: whether what happened in it stops the run.
    void judgeRunTurn();
    bool runMustStop(const MOB &avatar) const;
    void stopRun();
    // What a turn of the run counts as at the end of the turn.
    COMMAND runTurnCommand() const;
    void rebuild(int depth);
    // The seed the game about to start is built from.
    long seedNewGame();
    // The live level's build fault becomes the engine's; the level and avatar are let go.
    void stopOnFault(MOB *avatar);
    void save();
    // A saved game that could not be loaded nor moved aside is never written over.
    bool saveIsHeld() const;

    const long mySeed;
    // The live game, the engine thread's; each published level carries a copy of it.
    GAME_STATE myGame;
    bool myFirstGame = true;
    bool myHealthLow = false;
    MAP *myLiveMap = nullptr;
    MAP *myPublishedMap = nullptr;
    LOCK myMapLock;
    QUEUE<COMMAND> myQueue;
    DISPLAY *myDisplay;
    QUEUE<int> myRebuildQueue;
    QUEUE<int> mySaveQueue;
    // Written by the engine thread before its answer is queued, read after it is taken.
    SAVE_REFUSAL myLoadRefusal;
    BUF mySaveFault;
    QUEUE<BUF> myPopupQueue;
    QUEUE<MOB_NAMES> myShopQueue;
    // The shop the last command other than a purchase opened, and the purchases may buy from.
    std::atomic<MOB_NAMES> myOpenShop{MOB_NONE};
    std::atomic<std::thread::id> myEngineThread{};
    std::atomic<bool> myStopping{false};
    std::atomic<long> myCommandsDone{0};
    // Written once by the engine thread before the flag is raised.
    std::string myFault;
    std::atomic<bool> myFaulted{false};
    std::atomic<long> myCommandsQueued{0};
    std::atomic<long> myGameSeed{-1};
    std::atomic<long> myTurnsPlayed{0};
    RUN myRun;
    std::atomic<bool> myRunning{false};
    std::atomic<int> myRunPaceMs{50};
    // Pop-ups and shops asked for so far: one during a run is news that stops it.
    std::atomic<long> myPlayerCalls{0};
    long myRunPlayerCalls = 0;
    std::unique_ptr<THREAD> myThread;
};

extern ENGINE *glbEngine;
