// The program's entry point: start-up, the title menu, the play loop and the orderly end.
#include "app/interface.h"

int main()
{
    // Only a window that cannot be opened (no font, no display) ends the program at once.
    if (!startUp())
        return 1;
    bool quit = optionsMenu();
    if (!quit)
        quit = reloadLevel(true);
    if (!quit)
        playLoop();
    quitGame();
    return 0;
}
