// The bot's errands in the village: rest and cures at the healer, repairs at the smith, and
// the way back there when its wounds call for it.
#include "bot/bot_paths.h"
#include "bot/bot_turn.h"

#include "creatures/mob.h"
#include "creatures/shop.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

namespace
{
// The healer's offers, as the shop menu makes them: all the missing hit points, half, or a
// quarter, each a coin a point. The largest the gold pays for; 0 for none.
int affordableRest(int missing, int gold)
{
    for (int part : {missing, missing / 2, missing / 4})
        if (part > 0 && part <= gold)
            return part;
    return 0;
}

COMMAND shop(SHOP_NAMES service, int price, int argument)
{
    COMMAND command;
    command.myAction = ACTION_SHOP;
    command.myDX = service;
    command.myDY = price;
    command.myDZ = argument;
    return command;
}

// How much better a repaired item would make the avatar than what it uses now.
int gain(const MOB &avatar, const ITEM &item)
{
    if (item.isMelee()) {
        const ITEM *wielded = avatar.lookupWeapon();
        int spread, accuracy, bonus;
        item.getWeaponStats(spread, accuracy, bonus);
        int mine = 1;
        if (wielded) {
            int s, a, b;
            wielded->getWeaponStats(s, a, b);
            mine = s + b;
        }
        return spread + bonus - mine;
    }
    if (item.isArmour()) {
        const ITEM *worn = avatar.lookupArmour();
        return (item.getAC() - (worn ? worn->getAC() : 0)) / 10;
    }
    return 0;
}

// The broken weapon or armour whose repair the gold pays for and that gains the most.
const ITEM *worthRepairing(const MOB &avatar, int gold)
{
    const ITEM *best = nullptr;
    int bestGain = 0;
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++) {
        const ITEM *item = carried(i);
        if (!item->isBroken() || !(item->isMelee() || item->isArmour()))
            continue;
        int cost = glb_itemdefs[item->getDefinition()].repaircost;
        int g = gain(avatar, *item);
        if (cost <= gold && g > bestGain) {
            best = item;
            bestGain = g;
        }
    }
    return best;
}

bool wounded(const BOT_TURN &turn)
{
    return turn.avatar.getHP() < turn.maxHP();
}
} // namespace

const MOB *bot_villager(const BOT_TURN &turn, MOB_NAMES kind)
{
    const ROOM *village = turn.level.getRoom(0);
    if (!village)
        return nullptr;
    for (int i = 0; i < village->mobs().entries(); i++) {
        const MOB *mob = village->mobs()(i);
        if (mob->getDefinition() == kind && !bot_isHostile(*mob, turn.avatar))
            return mob;
    }
    return nullptr;
}

bool bot_retreat(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    const int hp = avatar.getHP(), max = turn.maxHP();
    // After a collapse the village is no place of rest; without gold there is none to buy.
    if (turn.tier() == 0 || turn.game.wasDeluded || turn.game.finalPax)
        return false;
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    bool canPay = bot_gold(avatar) >= 4;
    bool poisoned = avatar.hasItem(ITEM_POISON) && bot_gold(avatar) >= 10 && hp < 15;
    if (!healer || !(poisoned || (canPay && hp * 2 < max)))
        return false;
    if (turn.fromAvatar.at(healer->getPos()) < 0)
        return false;
    return turn.walkTo(healer->getPos(), "back to the healer");
}

bool bot_villageErrands(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    if (turn.tier() != 0 || turn.game.wasDeluded)
        return false;
    const int gold = bot_gold(avatar);
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    const MOB *smith = bot_villager(turn, MOB_SMITH);
    if (healer && avatar.hasItem(ITEM_POISON) && gold >= 10)
        return turn.visit(*healer, shop(SHOP_CURE, 10, ITEM_POISON), "cure at the healer");
    if (healer && avatar.hasItem(ITEM_BLIND) && gold >= 20)
        return turn.visit(*healer, shop(SHOP_CURE, 20, ITEM_BLIND), "cure at the healer");
    const int missing = turn.maxHP() - avatar.getHP();
    // Badly hurt, rest comes before repairs; otherwise gear that lasts comes first.
    bool restFirst = missing * 2 > turn.maxHP();
    int rest = affordableRest(missing, gold);
    if (healer && restFirst && rest > 0)
        return turn.visit(*healer, shop(SHOP_REST, rest, rest), "rest at the healer");
    if (smith)
        if (const ITEM *item = worthRepairing(avatar, gold)) {
            int cost = glb_itemdefs[item->getDefinition()].repaircost;
            return turn.visit(*smith, shop(SHOP_REPAIR, cost, bot_itemArgument(avatar, item)),
                              "repairs at the smith");
        }
    if (healer && wounded(turn) && rest > 0)
        return turn.visit(*healer, shop(SHOP_REST, rest, rest), "rest at the healer");
    return false;
}
