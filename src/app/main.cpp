// The program's entry point: start-up, the title menu, the play loop and the orderly end.
#include "app/cmdline.h"
#include "app/demo_play.h"
#include "app/interface.h"
#include "app/replay_play.h"

#include <cstdio>

namespace
{
// The status of a program that ended without saving the game it played.
constexpr int EXIT_GAME_LOST = 3;
} // namespace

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
    // The level is built, or the saved game loaded, while the title menu is up; what could
    // not be loaded is told before it.
    const bool loaded = awaitLevel();
    bool quit = optionsMenu();
    bool greeted = false;
    QUIT_CHOICE choice = QUIT_STAY;
    while (choice == QUIT_STAY) {
        if (!quit && !greeted) {
            quit = greetPlayer(loaded);
            greeted = true;
        }
        if (!quit)
            playLoop();
        choice = saveToQuit();
        quit = false;
    }
    quitGame();
    return choice == QUIT_UNSAVED ? EXIT_GAME_LOST : 0;
}
