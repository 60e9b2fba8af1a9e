// BOT_MEMORY: what the bot keeps between its moves: where it has been and what it is about.
#pragma once

#include "defs/glbdef.h"
#include "world/pos.h"

#include <vector>

struct BOT_MEMORY {
    // The level these marks belong to; a new level forgets them.
    int levelId = -1;
    // Per room: the avatar stood in it, or saw into it.
    std::vector<bool> visited;
    std::vector<bool> seen;
    // The deepest room tier (1 to 5 the dungeon's depths, 6 the final block) worth exploring.
    int frontier = 1;
    // The avatar's last square and how many moves it has not left it while it meant to walk.
    POS lastSquare;
    int stuckMoves = 0;
    // Moves made, and the move at which the current trip to the village began (-1: none).
    long moves = 0;
    long retreatSince = -1;
    // The room the bot last tried to open a portal home from, and the sides it tried.
    int portalRoom = -1;
    int portalTries = 0;
    // The keeper the last move chatted with, whose shop is open for the next command only.
    MOB_NAMES openShop = MOB_NONE;
};
