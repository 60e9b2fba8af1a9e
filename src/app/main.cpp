// The program's entry point: start-up, the title menu, the play loop and the orderly end.
#include "app/cmdline.h"
#include "app/demo_play.h"
#include "app/interface.h"
#include "app/replay_play.h"

#include <cstdio>

int main(int argc, char **argv)
{
    COMMAND_LINE options;
    if (!parseCommandLine(argc, argv, options))
        return 2;
    if (options.showHelp || options.showVersion) {
        if (options.showHelp)
            printUsage(stdout);
        else
            printVersion(stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!options.replayFile.empty())
        return runReplayedGame(options);
    if (options.demo)
        return runDemoGame(options);
    // Only a window that cannot be opened (no font, no display) ends the program at once.
    if (!startUp(options))
        return 1;
    bool quit = optionsMenu();
    if (!quit)
        quit = reloadLevel(true);
    if (!quit)
        playLoop();
    quitGame();
    return 0;
}
