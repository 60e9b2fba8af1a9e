// Quitting saves the game first: a save that fails is told in the window and the player stays
// in the game, and a saved game that could not be loaded is told there too.
#include "app/interface.h"

#include "engine/engine.h"
#include "ui/gfxengine.h"
#include "world/map.h"

#include <string>

#include <unistd.h>

namespace
{

// A file of the save folder as the player finds it from the game folder ("save/orc.sav").
std::string shownName(const std::string &name)
{
    char here[4096];
    if (!getcwd(here, sizeof here))
        return name;
    std::string folder = here;
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos)
        folder = folder.substr(slash + 1);
    return folder.empty() ? name : folder + "/" + name;
}

std::string failureText(const std::string &why)
{
    return "Your game could not be saved in " + shownName(MAP::SAVE_FILE) + ":\n" + why +
           ".\n\nFree some space, or mend the folder, and try again; the game goes on until it "
           "is saved or you quit without saving.\n\n"
           "  s  Save again and quit\n"
           "  q  Quit without saving\n"
           "  Any other key: back to the game\n";
}

} // namespace

QUIT_CHOICE saveToQuit()
{
    for (;;) {
        glbEngine->queue(ACTION_SAVE);
        const std::string why = glbEngine->awaitSave(redrawWorld);
        if (why.empty())
            return QUIT_SAVED;
        // A request to close the window is what brought the player here, or comes while the
        // question is shown: the game is kept either way.
        gfx_keepWindowOpen();
        const int key = popupText(failureText(why).c_str(), 0);
        if (gfx_isWindowClosed()) {
            gfx_keepWindowOpen();
            continue;
        }
        if (key == 's' || key == 'S')
            continue;
        if ((key == 'q' || key == 'Q') &&
            askYesNo("Quit without saving? This game is lost for good."))
            return QUIT_UNSAVED;
        if (gfx_isWindowClosed())
            gfx_keepWindowOpen();
        return QUIT_STAY;
    }
}

void tellRefusedSave()
{
    const SAVE_REFUSAL refusal = glbEngine->loadRefusal();
    if (refusal.why.empty())
        return;
    std::string text = "Your saved game could not be read (" + refusal.why + "); ";
    if (!refusal.keptAs.empty())
        text += "it is kept as " + shownName(refusal.keptAs) + ".\n\nA new game begins.\n";
    else
        text += "nor could it be moved aside (" + refusal.moveFault + "), so it stays as " +
                shownName(MAP::SAVE_FILE) +
                " and this game will not be saved over it.\n\nA new game begins.\n";
    popupText(text.c_str(), 0);
}
