// What the bot reads off a published level: the avatar, its gear and gold, the creatures about
// it, the rooms' tiers, and the game's outcome flags.
#pragma once

#include "defs/glbdef.h"
#include "world/pos.h"

class ITEM;
class MAP;
class MOB;
class ROOM;

// The game-wide state the bot needs, read in one place.
struct BOT_GAME {
    bool deluded = false;
    bool wasDeluded = false;
    bool finalPax = false;
    int manaSpent = 0;
};
BOT_GAME bot_game(const MAP &level);

// 0 the village, 1 to 5 the dungeon's depths, 6 the final block.
int bot_tier(const ROOM &room);
int bot_tier(const POS &square);

// The creature on the square does not count the avatar as a friend: bumping it attacks.
bool bot_isHostile(const MOB &creature, const MOB &avatar);
int bot_gold(const MOB &avatar);
ITEM *bot_carried(const MOB &avatar, ITEM_NAMES kind);
// The item's argument in a command that names a carried item.
int bot_itemArgument(const MOB &avatar, const ITEM *item);
// The avatar carries the spell's book, without which no player is offered it.
bool bot_knowsSpell(const MOB &avatar, SPELL_NAMES spell);
// Expected damage of a blow with what the avatar wields.
double bot_meleeAverage(const MOB &avatar);
