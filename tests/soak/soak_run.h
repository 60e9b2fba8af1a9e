// SOAK: drives the real engine through its command queue, one command at a time, and checks
// every level it publishes; records what it sent so that a failing run can be replayed.
#pragma once

#include "defs/glbdef.h"
#include "engine/replay.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class ENGINE;
class MAP;
class SOAK_MESSAGES;

// The generator of the random steps of a seed's run, so that a run and any later one of the
// same seed send the same commands.
std::mt19937 soak_stepsOf(long seed);

class SOAK
{
  public:
    // drawFrame runs while the soak waits for the engine (the interface side); null for none.
    // display is handed to the engine. Works in the current directory (the engine's save).
    SOAK(std::function<void()> drawFrame, void *display);
    ~SOAK();
    SOAK(const SOAK &) = delete;
    SOAK &operator=(const SOAK &) = delete;

    // Writes each step to path before it is sent, so that a crash leaves its replay behind.
    [[nodiscard]] bool recordTo(const std::string &path);

    // A new engine of the seed, and its first level.
    void begin(long seed);
    // Sends the step and waits for the engine to be idle again, then checks the level. False
    // once a fault has been found (faults() says which).
    bool play(const REPLAY_STEP &step);
    // A step drawn at random from the commands a player can give, fitted to the level shown.
    REPLAY_STEP randomStep(std::mt19937 &rng);
    bool playReplay(const REPLAY &replay);

    ENGINE *engine() const { return myEngine.get(); }
    const std::vector<std::string> &faults() const { return myFaults; }
    long commands() const { return myCommands; }
    // The level's depth, the avatar's square and facing, and the messages so far.
    std::string state() const;
    std::string messages() const;
    // The bytes of the save file the published level would make.
    std::string levelBytes() const;

  private:
    void startEngine(long seed);
    void stopEngine();
    void send(const COMMAND &command);
    void quit(long newSeed);
    void waitIdle(long target);
    void check();
    void fault(const std::string &text);
    void takeCopy();

    std::function<void()> myDrawFrame;
    void *myDisplay;
    std::unique_ptr<ENGINE> myEngine;
    std::unique_ptr<SOAK_MESSAGES> myMessages;
    MAP *myCopy = nullptr;
    FILE *myRecord = nullptr;
    long myCommands = 0;
    std::string mySavedBytes;
    std::vector<std::string> myFaults;
    // The keeper whose shop the last command opened: the next may buy from it.
    MOB_NAMES myOpenShop = MOB_NONE;
    // Random walking keeps a direction for a few steps, so that the avatar gets somewhere.
    int myWalkX = 1, myWalkY = 0, myWalkLeft = 0;
};
