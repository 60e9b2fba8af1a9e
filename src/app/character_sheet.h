// What the player may know of the avatar and its game, as text: the character screen and the
// record of each game.
#pragma once

#include <string>

class MAP;
class MOB;

// The depth the status panel shows for where the avatar stands: the village is 0, or 7 under
// the delusion; the final block 6.
int character_depth(const MOB &avatar);
int character_gold(const MOB &avatar);

// What the engine knows of the game beside its level.
struct GAME_FACTS {
    // Negative for a game resumed from its save, whose seed is not known.
    long seed = -1;
    long turns = 0;
};

// Health, mana and gold as numbers, depth, orcs left, turns, each timed condition with the
// turns it has left, the potions and rings known, and the seed of a new game: one line each,
// ending in '\n'.
std::string character_sheet(const MAP &map, const MOB &avatar, const GAME_FACTS &facts);
// The sheet for a box width characters wide: a longer line goes on under its value, not under
// the labels.
std::string character_wrap(const std::string &sheet, int width);
// The lines of the known potions and rings alone, "none" for none.
std::string character_knownItems();

// character_screen.cpp, interface thread: the facts of the game in play, and the screen.
GAME_FACTS character_facts();
void showCharacterScreen();
