// The bot's errands in the village: rest and cures at the healer, repairs at the smith, and
// the way back there when its wounds call for it. It buys only what the keepers offer.
#include "bot/bot_paths.h"
#include "bot/bot_turn.h"

#include "creatures/mob.h"
#include "creatures/shop_offers.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <functional>

namespace
{
// Below this share of its hit points, the avatar that can pay goes back to the healer.
const int RETREAT_PERCENT = 55;
const int DEEP_RETREAT_PERCENT = 85;
const int ARROWS_WANTED = 36;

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

// Of the keeper's offers of the service that the gold pays for, the one valued most.
bool bestOffer(const MOB &keeper, const MOB &avatar, SHOP_NAMES service,
               const std::function<int(const SHOP_OFFER &)> &value, SHOP_OFFER &best)
{
    const int gold = bot_gold(avatar);
    int bestValue = 0;
    for (const SHOP_OFFER &offer : shop_offers(keeper.getDefinition(), &avatar)) {
        int v = offer.service == service && offer.price <= gold ? value(offer) : 0;
        if (v > bestValue) {
            best = offer;
            bestValue = v;
        }
    }
    return bestValue > 0;
}

int restValue(const SHOP_OFFER &offer)
{
    return offer.arg;
}

bool isCure(const SHOP_OFFER &offer, ITEM_NAMES affliction)
{
    return offer.arg == affliction;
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

bool bot_canBuyRest(const BOT_TURN &turn)
{
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    SHOP_OFFER offer;
    return healer && bestOffer(*healer, turn.avatar, SHOP_REST, restValue, offer);
}

bool bot_retreat(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    const int hp = avatar.getHP(), max = turn.maxHP();
    // After a collapse the village is no place of rest; without gold there is none to buy.
    if (turn.tier() == 0 || turn.game.wasDeluded || turn.game.finalPax)
        return false;
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    if (!healer)
        return false;
    SHOP_OFFER offer;
    bool canPay = bestOffer(*healer, avatar, SHOP_REST, restValue, offer);
    bool poisoned = avatar.hasItem(ITEM_POISON) && hp < 15 &&
                    bestOffer(*healer, avatar, SHOP_CURE,
                              [](const SHOP_OFFER &o) { return isCure(o, ITEM_POISON); }, offer);
    // Deep down the way back is long and crowded: the bot turns back sooner.
    const int percent = turn.tier() >= 3 ? DEEP_RETREAT_PERCENT : RETREAT_PERCENT;
    if (!(poisoned || (canPay && hp * 100 < max * percent)))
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
    const MOB *healer = bot_villager(turn, MOB_HEALER);
    const MOB *smith = bot_villager(turn, MOB_SMITH);
    SHOP_OFFER offer;
    for (ITEM_NAMES affliction : {ITEM_POISON, ITEM_BLIND})
        if (healer && avatar.hasItem(affliction) &&
            bestOffer(*healer, avatar, SHOP_CURE,
                      [affliction](const SHOP_OFFER &o) { return isCure(o, affliction); }, offer))
            return turn.buy(*healer, offer, "cure at the healer");
    // Badly hurt, rest comes before repairs; otherwise gear that lasts comes first.
    const bool restFirst = avatar.getHP() * 2 < turn.maxHP();
    bool rest = healer && bestOffer(*healer, avatar, SHOP_REST, restValue, offer);
    if (rest && restFirst)
        return turn.buy(*healer, offer, "rest at the healer");
    SHOP_OFFER repair;
    auto repairValue = [&avatar](const SHOP_OFFER &o) {
        const ITEM *item = avatar.carriedItem(o.arg);
        return item ? gain(avatar, *item) : 0;
    };
    if (smith && bestOffer(*smith, avatar, SHOP_REPAIR, repairValue, repair))
        return turn.buy(*smith, repair, "repairs at the smith");
    if (rest)
        return turn.buy(*healer, offer, "rest at the healer");
    return bot_fletcher(turn);
}

bool bot_fletcher(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    const MOB *fletcher = bot_villager(turn, MOB_FLETCHER);
    if (!fletcher)
        return false;
    SHOP_OFFER offer;
    if (!avatar.lookupWand()) {
        auto bowValue = [&avatar](const SHOP_OFFER &o) {
            const ITEM *bow = avatar.carriedItem(o.arg);
            int range, spread, roll, area;
            if (!bow)
                return 0;
            bow->getRangeStats(range, spread, roll, area);
            return 2 * spread + roll;
        };
        if (bestOffer(*fletcher, avatar, SHOP_REPAIR, bowValue, offer))
            return turn.buy(*fletcher, offer, "a bow mended");
        return false;
    }
    const ITEM *arrows = bot_carried(avatar, ITEM_ARROW);
    if (arrows && arrows->getCount() >= ARROWS_WANTED)
        return false;
    auto arrowValue = [](const SHOP_OFFER &o) { return o.arg == ITEM_ARROW ? 1 : 0; };
    if (bestOffer(*fletcher, avatar, SHOP_BUY, arrowValue, offer))
        return turn.buy(*fletcher, offer, "arrows");
    return false;
}
