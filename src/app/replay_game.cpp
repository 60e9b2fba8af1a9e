// --replay FILE: the file read, a game folder of its own, the replay, and the game played on.
#include "app/replay_play.h"

#include "app/cmdline.h"
#include "app/interface.h"
#include "ui/gfxengine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// A folder beside the player's save folder, so that ".." is still the game directory; the
// game runs in it, and it goes with everything in it at the end.
class SCRATCH_FOLDER
{
  public:
    SCRATCH_FOLDER() = default;
    SCRATCH_FOLDER(const SCRATCH_FOLDER &) = delete;
    SCRATCH_FOLDER &operator=(const SCRATCH_FOLDER &) = delete;
    ~SCRATCH_FOLDER() { leave(); }

    [[nodiscard]] bool enter()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char pattern[] = "../replay.XXXXXX";
        myHome = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (myHome < 0 || !mkdtemp(pattern))
            return fail("could not make a folder to replay in");
        // Recorded before chdir, so that the folder is removed even when entering it fails. If
        // mkdtemp failed, the name stays empty and leave removes nothing.
        myName = pattern;
        if (chdir(pattern) != 0)
            return fail("could not enter the folder to replay in");
        return true;
    }

  private:
    void leave()
    {
        if (myHome < 0)
            return;
        // When the way back fails, the folder is left where it is and only the message is given.
        if (fchdir(myHome) != 0)
            (void)fail("could not go back to the save folder");
        else if (!myName.empty() && !removeAll())
            (void)fail(("could not remove " + myName).c_str());
        close(myHome);
        myHome = -1;
    }

    // The game writes only files here.
    bool removeAll() const
    {
        DIR *dir = opendir(myName.c_str());
        if (!dir)
            return false;
        bool removed = true;
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            // unlink stands before the && so that one file that cannot be removed does not keep
            // the rest from being tried.
            if (name != "." && name != "..")
                removed = unlink((myName + "/" + name).c_str()) == 0 && removed;
        }
        closedir(dir);
        return rmdir(myName.c_str()) == 0 && removed;
    }

    static bool fail(const char *what)
    {
        // Prints the reason from errno, so a call placed between the failure and this one could
        // change it.
        std::fprintf(stderr, "orcvale: %s: %s\n", what, std::strerror(errno));
        return false;
    }

    // -1 until enter has opened the starting directory; leave then does nothing.
    int myHome = -1;
    std::string myName;
};

std::string endText(const REPLAY &replay, const REPLAY_RESULT &result)
{
    const size_t steps = replay.mySteps.size();
    // With 12 of 40 steps played the text is "The replay was stopped after 12 of its 40 steps."
    return result.played == steps
               ? "The replay has ended after all its " + std::to_string(steps) + " steps."
               : "The replay was stopped after " + std::to_string(result.played) + " of its " +
                     std::to_string(steps) + " steps.";
}

// True when the window was closed instead.
bool announceEnd(const REPLAY &replay, const REPLAY_RESULT &result)
{
    const std::string said = endText(replay, result);
    std::fprintf(stderr, "orcvale: %s State: %s\n", said.c_str(), replay_describe(glbMap).c_str());
    if (result.windowClosed)
        return true;
    BUF text;
    text.strcpy((said + "\n\nFrom here on the game is yours. It is played in a folder of its "
                        "own: your saved game stays as it was, and this one is gone when you "
                        "quit.\n")
                    .c_str());
    popupText(text, 0);
    return gfx_isWindowClosed();
}

} // namespace

int runReplayedGame(COMMAND_LINE options)
{
    REPLAY replay;
    std::string why;
    // Read before the folder is entered, while a relative file name still counts from the starting
    // directory.
    if (!replay_read(options.replayFile, replay, why)) {
        std::fprintf(stderr, "orcvale: %s: %s\n", options.replayFile.c_str(), why.c_str());
        return 2;
    }
    // The recorded seed replaces any given on the command line, in this function's own copy of the
    // options.
    options.hasSeed = true;
    options.seed = replay.mySeed;
    // Declared before startUp so that its destructor runs after quitGame has returned, on the way
    // out.
    SCRATCH_FOLDER folder;
    if (!folder.enter())
        return 1;
    if (!startUp(options))
        return 1;
    // The replay runs as the argument, so it is over before announceEnd reports on it.
    bool quit = announceEnd(replay, playReplay(replay, REPLAY_PACE()));
    if (!quit)
        playLoop();
    quitGame();
    return 0;
}
