// The program's options: a seed to replay a game, a recorded game to play again, a cell size
// chosen by hand.
#pragma once

#include <cstdio>
#include <string>

struct COMMAND_LINE {
    bool hasSeed = false;
    long seed = 0;
    // Empty for none; the file is read before anything else is done.
    std::string replayFile;
    // 0 x 0: the largest cell whose window fits the desktop.
    int cellW = 0;
    int cellH = 0;
    // --help or --version: print and end with status 0, starting nothing.
    bool showHelp = false;
    bool showVersion = false;
};

// False, with one line on standard error, for an option it does not know or a bad value.
void printUsage(FILE *out);
void printVersion(FILE *out);
[[nodiscard]] bool parseCommandLine(int argc, const char *const *argv, COMMAND_LINE &out);
