// REPLAY: a game as a seed and the commands sent to the engine, kept in a text file so that a
// failing run can be played again.
#pragma once

#include "engine/command.h"

#include <string>
#include <vector>

struct REPLAY_STEP {
    COMMAND myCommand;
    // The program was quit here and started again with a new engine of this seed; the
    // command is then unused.
    bool myQuit = false;
    long myNewSeed = 0;
};

struct REPLAY {
    long mySeed = 0;
    std::vector<REPLAY_STEP> mySteps;
};

// The file: a header line, "seed N", then one line per step: "A DX DY DZ" or "quit N".
[[nodiscard]] bool replay_write(const std::string &path, const REPLAY &replay);
// False, with why naming the line at fault, for a file that is missing or not a replay; a
// file of more than MAX_STEPS steps is refused too.
[[nodiscard]] bool replay_read(const std::string &path, REPLAY &out, std::string &why);
[[nodiscard]] bool replay_parse(const std::string &text, REPLAY &out, std::string &why);

constexpr size_t REPLAY_MAX_STEPS = 10000000;
