// --replay FILE: the file read, a game folder of its own, the replay, and the game played on.
#include "app/replay_play.h"

#include "app/cmdline.h"
#include "app/interface.h"
#include "app/scratch_folder.h"
#include "ui/gfxengine.h"

#include <cstdio>
#include <string>

namespace
{

// With 12 of 40 steps played this tells of a stop after 12; a replay without steps counts as
// ended, since 0 equals 0.
std::string endText(const REPLAY &replay, const REPLAY_RESULT &result)
{
    const size_t steps = replay.mySteps.size();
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

// Returns 2 for an unreadable replay, 1 when the folder or the start fails, and 0 otherwise.
int runReplayedGame(COMMAND_LINE options)
{
    REPLAY replay;
    std::string why;
    if (!replay_read(options.replayFile, replay, why)) {
        std::fprintf(stderr, "orcvale: %s: %s\n", options.replayFile.c_str(), why.c_str());
        return 2;
    }
    // The recorded seed replaces one given on the command line, and must be set before startUp
    // receives the options.
    options.hasSeed = true;
    options.seed = replay.mySeed;
    // Its destructor removes the folder on every return below, so after quitGame has finished in
    // it.
    SCRATCH_FOLDER folder;
    if (!folder.enter("replay"))
        return 1;
    if (!startUp(options))
        return 1;
    // The replay runs first, as an argument, and its result is then announced.
    bool quit = announceEnd(replay, playReplay(replay, REPLAY_PACE()));
    if (!quit)
        playLoop();
    // Reached with the window closed too, when only the play loop is skipped.
    quitGame();
    return 0;
}
