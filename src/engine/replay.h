// REPLAY: a game as a seed and the commands sent to the engine, kept in a text file so that a
// failing run can be played again.
#pragma once

#include "engine/command.h"

#include <string>
#include <vector>

class MAP;

struct REPLAY_STEP {
    COMMAND myCommand;
    // The program was quit here and started again with a new engine of this seed; the
    // command is then unused.
    bool myQuit = false;
    long myNewSeed = 0;
};

// Files of version 1 name an item in a command by its place in the pack, those of version 2 by
// its identity, as the engine takes it.
constexpr int REPLAY_VERSION = 2;

struct REPLAY {
    long mySeed = 0;
    int myVersion = REPLAY_VERSION;
    std::vector<REPLAY_STEP> mySteps;
};

// "orcvale replay N", the header line of a file of version N.
std::string replay_header(int version = REPLAY_VERSION);
// The file: a header line, "seed N", then one line per step: "A DX DY DZ" or "quit N".
[[nodiscard]] bool replay_write(const std::string &path, const REPLAY &replay);
// False, with why naming the line at fault, for a file that is missing or not a replay; a
// file of more than MAX_STEPS steps, or one that is not a regular file, is refused too.
[[nodiscard]] bool replay_read(const std::string &path, REPLAY &out, std::string &why);
[[nodiscard]] bool replay_parse(const std::string &text, REPLAY &out, std::string &why);

constexpr size_t REPLAY_MAX_STEPS = 10000000;
// The longest file MAX_STEPS steps of four numbers of eleven characters make.
constexpr long long REPLAY_MAX_BYTES = 64 + 48 * (long long)REPLAY_MAX_STEPS;

// The step's command as the engine takes it, for the level the engine is idle on: a step of a
// version 1 file names the item at its place in that level's pack by identity.
COMMAND replay_command(const REPLAY &replay, const COMMAND &command, const MAP *level);

// The messages carry across the games of a process (each game's state starts afresh with its
// engine): a recorded run and its replay start them alike, before their engine starts.
void replay_startAfresh();
// The level's depth, and the avatar's square, facing and health: what a run and its replay
// must agree on.
std::string replay_describe(const MAP *map);
