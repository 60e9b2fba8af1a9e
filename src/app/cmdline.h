// The program's options: a seed to replay a game, a recorded game to play again, a cell size
// chosen by hand, the bot at the controls.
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
    // --demo: the bot plays a new game in the window, for the clean ending or, with
    // --demo=other, through the delusion; --demo-speed sets its moves a second.
    bool demo = false;
    bool demoDelusion = false;
    int demoSpeed = 8;
    // --help or --version: print and end with status 0, starting nothing.
    bool showHelp = false;
    bool showVersion = false;
};

// False, with one line on standard error, for an option it does not know or a bad value.
void printUsage(FILE *out);
void printVersion(FILE *out);
[[nodiscard]] bool parseCommandLine(int argc, const char *const *argv, COMMAND_LINE &out);
