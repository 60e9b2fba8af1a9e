// BOT_TURN: what one decision of the bot works from, and the concerns it weighs in turn, each
// of which may settle the move (bot_fight.cpp, bot_village.cpp, bot_explore.cpp).
#pragma once

#include "bot/bot.h"
#include "bot/bot_memory.h"
#include "bot/bot_view.h"
#include "creatures/shop_offers.h"
#include "world/distance_field.h"

#include <string>

class MAP;
class MOB;

struct BOT_TURN {
    const MAP &level;
    const MOB &avatar;
    BOT_PLAN plan;
    BOT_GAME game;
    BOT_MEMORY &memory;
    // Steps from the avatar to every square.
    DISTANCE_FIELD fromAvatar;
    // The move chosen, once one is.
    BOT_MOVE move;
    std::string intent;
    bool decided = false;

    int maxHP() const;
    int tier() const;
    // Settles the move as this command.
    bool send(ACTION_NAMES action, int dx, int dy, int dz, const char *why);
    // Settles the move as the next step towards goal; false when no step gets closer.
    bool walkTo(const POS &goal, const char *why);
    // Walks until next to the keeper and chats, which opens the shop for the next command;
    // then buys the offer.
    bool buy(const MOB &keeper, const SHOP_OFFER &offer, const char *why);
    // The keeper the move chats with, if it does.
    MOB_NAMES chatsWith = MOB_NONE;
};

// bot_fight.cpp: blows, shots and spells at what threatens the avatar, and the potions and
// spells that keep it alive.
bool bot_fight(BOT_TURN &turn);
bool bot_tendWounds(BOT_TURN &turn);
// The delusion plan's mana: taken in on the isle, spent once, then used for portals home.
bool bot_useMagic(BOT_TURN &turn);

// bot_village.cpp: the healer's rest and cures, the smith's repairs; and the way back to them.
bool bot_retreat(BOT_TURN &turn);
bool bot_villageErrands(BOT_TURN &turn);
// A broken bow mended, then arrows bought, as the gold allows.
bool bot_fletcher(BOT_TURN &turn);
// The healer is there and sells the avatar some rest for the gold it has.
bool bot_canBuyRest(const BOT_TURN &turn);
// The first villager of the kind on the level, or null.
const MOB *bot_villager(const BOT_TURN &turn, MOB_NAMES kind);

// bot_explore.cpp: rooms not yet seen, items lying about, then the final block and what
// follows its collapse.
// A pack near full drops what the bot has no use for, so that gear is never pushed out.
bool bot_tidyPack(BOT_TURN &turn);
bool bot_pickUp(BOT_TURN &turn);
bool bot_explore(BOT_TURN &turn);
bool bot_endGame(BOT_TURN &turn);
