// --demo: the bot plays a new game in the window at a pace a person can follow, in a game folder
// of its own, until it wins or dies or a key hands the game to the player.
#pragma once

#include "bot/bot.h"

struct COMMAND_LINE;

struct DEMO_RESULT {
    enum END { HANDED_OVER, DIED, CLAIMED_VICTORY, WINDOW_CLOSED };
    END end = HANDED_OVER;
    long moves = 0;
};

// After startUp has queued the first restart: each of the bot's moves once the engine is idle
// after the one before and stepMs have passed. Pop-ups show for a while; shops open no menu, as
// the bot buys by command; any key stops the bot.
DEMO_RESULT playDemo(BOT_PLAN plan, int stepMs);

// The whole program for --demo: the bot's game, then the game is the player's.
int runDemoGame(const COMMAND_LINE &options);
