// What the bot reads off a published level.
#include "bot/bot_view.h"

#include "core/dpdf.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

// Answers the bot's questions from the level's published state and from what mobs and rooms
// report, changing nothing itself. Gold and known spells are both read off carried items, the one
// as an item's count, the other as a book's presence. Mana spent is summed over every spell.
BOT_GAME bot_game(const MAP &level)
{
    const GAME_STATE &published = level.game();
    BOT_GAME game;
    game.deluded = published.myDelusion != 0;
    game.wasDeluded = published.myWasDeluded != 0;
    game.finalPax = published.myFinalPax;
    for (int s = 0; s < NUM_SPELLS; s++)
        game.manaSpent += published.myManaSpent[s];
    return game;
}

int bot_tier(const ROOM &room)
{
    switch (room.getType()) {
    case ROOMTYPE_VILLAGE:
        return 0;
    case ROOMTYPE_FINAL:
        return 6;
    default:
        return glb_roomtypedefs[room.getType()].depth;
    }
}

int bot_tier(const POS &square)
{
    const ROOM *room = square.room();
    // A square in no room gives -1, kept apart from the village's 0.
    return room ? bot_tier(*room) : -1;
}

bool bot_isHostile(const MOB &creature, const MOB &avatar)
{
    // The creature's own view of the avatar decides, and a dead one is never hostile.
    return &creature != &avatar && !creature.isDead() && !creature.isFriends(&avatar);
}

int bot_gold(const MOB &avatar)
{
    const ITEM *gold = bot_carried(avatar, ITEM_GOLD);
    return gold ? gold->getCount() : 0;
}

ITEM *bot_carried(const MOB &avatar, ITEM_NAMES kind)
{
    return avatar.lookupItem(kind);
}

int bot_itemArgument(const MOB &, const ITEM *item)
{
    return item->getUID();
}

bool bot_knowsSpell(const MOB &avatar, SPELL_NAMES spell)
{
    return avatar.hasItem(glb_spelldefs[spell].book);
}

double bot_meleeAverage(const MOB &avatar)
{
    return avatar.getMeleeDPDF().expectedValue();
}
