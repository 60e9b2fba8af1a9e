// The bot's way through the game: items lying about, the rooms not yet visited, a tier at a
// time, then the final block and, after its collapse, the orcs.
#include "bot/bot_paths.h"
#include "bot/bot_turn.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <algorithm>

namespace
{
// Below this tier every room is visited before the next; past it the bot makes for the end.
const int LAST_TIER_EXPLORED = 2;
const int ITEM_REACH = 15;
const int FINAL_TIER = 6;
// A full pack drops its last item on the square, which the bot would only pick up again.
const int PACK_ROOM = 14;

// What the bot never uses, and so neither picks up nor keeps when the pack fills: a ring, whose
// worth it cannot know and a wrong one harms; a second bow while it has one that shoots; arrows
// without any bow.
bool useless(const MOB &avatar, const ITEM &item)
{
    if (item.isRing() || (item.isRanged() && item.isBroken() && avatar.lookupWand()))
        return true;
    if (item.getDefinition() != ITEM_ARROW)
        return false;
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++)
        if (carried(i)->isRanged())
            return false;
    return true;
}

int packed(const MOB &avatar)
{
    int things = 0;
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++)
        things += !glb_itemdefs[carried(i)->getDefinition()].status;
    return things;
}

bool worthTaking(const BOT_TURN &turn, const POS &square, bool goldOnly)
{
    const ITEM *top = square.item();
    if (!top || top->getDefinition() == ITEM_CORPSE || useless(turn.avatar, *top) ||
        square == turn.avatar.getPos())
        return false;
    if (goldOnly && top->getDefinition() != ITEM_GOLD)
        return false;
    size_t room = size_t(square.roomId());
    int tier = bot_tier(square);
    // The final block is entered once, on purpose: its collapse decides the ending.
    return (turn.memory.visited[room] || turn.memory.seen[room]) && tier <= turn.memory.frontier &&
           tier < FINAL_TIER;
}

} // namespace

bool bot_pickUp(BOT_TURN &turn)
{
    bool goldOnly = packed(turn.avatar) >= PACK_ROOM;
    POS item = bot_nearest(
        turn.level, turn.fromAvatar,
        [&turn, goldOnly](const POS &p) { return worthTaking(turn, p, goldOnly); }, ITEM_REACH);
    return turn.walkTo(item, "pick up");
}

namespace
{

// The first carried thing the bot has no use for.
const ITEM *surplus(const MOB &avatar)
{
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++)
        if (useless(avatar, *carried(i)))
            return carried(i);
    return nullptr;
}

bool visitNewRooms(BOT_TURN &turn)
{
    const int frontier = turn.memory.frontier;
    POS next = bot_nearest(turn.level, turn.fromAvatar, [&turn, frontier](const POS &p) {
        int tier = bot_tier(p);
        return tier >= 1 && tier <= std::min(frontier, LAST_TIER_EXPLORED) &&
               !turn.memory.visited[size_t(p.roomId())] &&
               glb_tiledefs[p.tile()].walkable;
    });
    return turn.walkTo(next, "explore");
}

// The delusion plan without a spell book: rooms of the second tier and deeper give books to
// whoever walks in them, one a tier.
bool seekBooks(BOT_TURN &turn)
{
    const int round = int(turn.memory.moves / 60);
    int candidates = 0;
    for (size_t r = 0; r < turn.memory.visited.size(); r++)
        candidates += turn.memory.visited[r] && bot_tier(*turn.level.getRoom(int(r))) >= 2 &&
                      bot_tier(*turn.level.getRoom(int(r))) <= 5;
    if (!candidates)
        return false;
    int pick = round % candidates;
    for (size_t r = 0; r < turn.memory.visited.size(); r++) {
        const ROOM &room = *turn.level.getRoom(int(r));
        if (!turn.memory.visited[r] || bot_tier(room) < 2 || bot_tier(room) > 5)
            continue;
        if (pick-- > 0)
            continue;
        POS spot = room.spiralSearch(room.buildPos(room.getWidth() / 2, room.getHeight() / 2),
                                     0, false);
        return turn.walkTo(spot, "look for a book");
    }
    return false;
}

bool mustHealFirst(const BOT_TURN &turn, int percent)
{
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    return healer && turn.tier() != 0 && bot_canBuyRest(turn) &&
           turn.avatar.getHP() * 100 < turn.maxHP() * percent &&
           turn.fromAvatar.at(healer->getPos()) >= 0;
}

bool isOrc(const MOB &mob)
{
    return mob.getDef().deludedorc && !mob.isDead();
}
} // namespace

bool bot_tidyPack(BOT_TURN &turn)
{
    if (packed(turn.avatar) < PACK_ROOM - 1)
        return false;
    const ITEM *item = surplus(turn.avatar);
    return item && turn.send(ACTION_DROP, bot_itemArgument(turn.avatar, item), 0, 0, "drop");
}

bool bot_explore(BOT_TURN &turn)
{
    if (visitNewRooms(turn))
        return true;
    if (turn.memory.frontier >= FINAL_TIER)
        return seekBooks(turn);
    // Every room of the tier is seen to: heal before the next.
    if (mustHealFirst(turn, 70))
        return turn.walkTo(bot_villager(turn, MOB_HEALER)->getPos(), "heal before going on");
    turn.memory.frontier = turn.memory.frontier >= LAST_TIER_EXPLORED ? FINAL_TIER
                                                                      : turn.memory.frontier + 1;
    return visitNewRooms(turn);
}

bool bot_endGame(BOT_TURN &turn)
{
    if (turn.game.deluded) {
        POS orc = bot_nearest(turn.level, turn.fromAvatar, [](const POS &p) {
            const MOB *mob = p.mob();
            return mob && isOrc(*mob);
        });
        return turn.walkTo(orc, "hunt the orcs");
    }
    if (turn.memory.frontier < FINAL_TIER)
        return false;
    if (turn.plan == BOT_PLAN::DELUSION && turn.game.manaSpent == 0)
        return false;
    if (mustHealFirst(turn, 90))
        return turn.walkTo(bot_villager(turn, MOB_HEALER)->getPos(), "heal before the end");
    POS final = bot_nearest(turn.level, turn.fromAvatar, [](const POS &p) {
        return bot_tier(p) == FINAL_TIER && glb_tiledefs[p.tile()].walkable;
    });
    return turn.walkTo(final, "to the final block");
}
