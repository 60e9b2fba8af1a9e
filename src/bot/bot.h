// BOT: a player of the game's own, which reads the published level and answers with the next
// command, following one of the two ways to win.
#pragma once

#include "bot/bot_memory.h"
#include "engine/command.h"

#include <string>

class MAP;

enum class BOT_PLAN {
    // Never spends mana: reaches the final block, whose collapse leaves no orcs, and claims.
    CLEAN,
    // Spends mana, so that the collapse brings the delusion; then kills every orc and claims.
    DELUSION,
};

// What the bot does next: a command for the engine, the victory claim of the "v" key, or
// nothing more (its avatar is dead or gone).
struct BOT_MOVE {
    enum KIND { SEND, CLAIM_VICTORY, STOP };
    KIND kind = STOP;
    COMMAND command;
};

class BOT
{
  public:
    explicit BOT(BOT_PLAN plan);

    // The next move for the level shown, which must be the engine's latest, taken once the
    // engine is idle. The bot remembers what it saw between calls.
    BOT_MOVE next(const MAP &level);

    BOT_PLAN plan() const { return myPlan; }
    // What the last move was for ("to the healer", "fight"), for the demo and the table.
    const std::string &intent() const { return myIntent; }
    // The deepest room type the bot is willing to explore so far.
    int frontier() const { return myMemory.frontier; }

  private:
    BOT_PLAN myPlan;
    BOT_MEMORY myMemory;
    std::string myIntent;
};
