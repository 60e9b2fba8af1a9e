// --demo: a game folder of its own, the bot's game, and then the player's.
#include "app/demo_play.h"

#include "app/cmdline.h"
#include "app/interface.h"
#include "app/scratch_folder.h"
#include "creatures/msg.h"
#include "ui/gfxengine.h"

#include <cstdio>

namespace
{
const char *endText(const DEMO_RESULT &result)
{
    switch (result.end) {
    case DEMO_RESULT::HANDED_OVER:
        return "handed over";
    case DEMO_RESULT::DIED:
        return "died";
    case DEMO_RESULT::CLAIMED_VICTORY:
        return "claimed victory";
    default:
        return "window closed";
    }
}
} // namespace

int runDemoGame(const COMMAND_LINE &options)
{
    SCRATCH_FOLDER folder;
    if (!folder.enter("demo"))
        return 1;
    if (!startUp(options))
        return 1;
    msg_report(options.demoDelusion
                   ? "The bot plays, spending mana to bring the delusion about.  Any key takes "
                     "over.  "
                   : "The bot plays, never spending mana.  Any key takes over.  ");
    const BOT_PLAN plan = options.demoDelusion ? BOT_PLAN::DELUSION : BOT_PLAN::CLEAN;
    DEMO_RESULT result = playDemo(plan, 1000 / options.demoSpeed);
    std::fprintf(stderr, "orcvale: the demo %s after %ld moves\n", endText(result),
                 result.moves);
    bool quit = result.end == DEMO_RESULT::WINDOW_CLOSED;
    if (result.end == DEMO_RESULT::HANDED_OVER) {
        msg_newturn();
        msg_report("The game is yours.  ");
    }
    // The claim is the "v" key's, with its text, its ending file and the menu after it.
    if (result.end == DEMO_RESULT::CLAIMED_VICTORY)
        quit = claimVictory();
    // A death is met by the play loop first of all.
    if (!quit)
        playLoop();
    quitGame();
    return 0;
}
