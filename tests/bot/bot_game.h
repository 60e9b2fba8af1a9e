// BOT_GAME: one new game of the real engine played by the bot through the command queue, to
// its victory, its death or a limit of moves, and what came of it.
#pragma once

#include "bot/bot.h"

#include <cstdio>
#include <string>

struct BOT_RESULT {
    enum OUTCOME { WON, DIED, OUT_OF_MOVES };
    long seed = 0;
    BOT_PLAN plan = BOT_PLAN::CLEAN;
    OUTCOME outcome = OUT_OF_MOVES;
    bool reachedFinal = false;
    // Commands sent, and the game clock at the end.
    long moves = 0;
    long clock = 0;
    // Where it ended, and the deepest it went: the tier of the avatar's room, 0 the village to
    // 6 the final block.
    int tier = 0;
    int deepest = 0;
    // For a death, the message that told it; for a victory, the ending file written and
    // whether it held the ending's text.
    std::string cause;
    std::string endingFile;
    bool endingGood = false;
    // The morgue file kept for the game, if the game writes one.
    std::string morgue;
};

const char *bot_planName(BOT_PLAN plan);
const char *bot_outcomeName(BOT_RESULT::OUTCOME outcome);

// Plays seed with a fresh engine in the working directory, which must be a game folder's
// save/ (its parent holding data/ with the ending files). Moves past maxMoves end the game.
// trace: null, or where each move is told with the avatar's state and the bot's intent.
// morgueDir: empty, or the folder where the record of each game that ends is kept, as the game
// writes it, named by plan and seed.
BOT_RESULT bot_playGame(long seed, BOT_PLAN plan, long maxMoves, FILE *trace = nullptr,
                        const std::string &morgueDir = "");
