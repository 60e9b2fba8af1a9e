// The results of the bot's games: one line a game, written and read back between processes,
// and the table of them by plan.
#pragma once

#include "bot_game.h"

#include <cstdio>
#include <vector>

void bot_writeResult(FILE *out, const BOT_RESULT &result);
void bot_readResults(FILE *in, std::vector<BOT_RESULT> &results);
void bot_printTable(FILE *out, const std::vector<BOT_RESULT> &results, long maxMoves);
