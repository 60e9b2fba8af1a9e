// The valuation of weapons, bows and armour, and the pairwise preference between two of them.
#include "creatures/ai_valuation.h"

#include "creatures/mob.h"
#include "items/item.h"

double avatar_weight_weapon(ITEM *item)
{
    int spread, accuracy, bonus;
    item->getWeaponStats(spread, accuracy, bonus);
    return (spread * 0.5 + bonus) * accuracy / 100;
}

double avatar_weight_wand(ITEM *item)
{
    int range, spread, roll, area;
    item->getRangeStats(range, spread, roll, area);
    return (spread * 0.5 + roll) * area * (range * 0.5);
}

namespace
{
// Settles a pair by brokenness alone; false when both must be compared by value.
bool preferUnbroken(ITEM *a, ITEM *b, ITEM *&choice)
{
    if (!a || !b) {
        choice = a ? a : b;
        return true;
    }
    if (a->isBroken() != b->isBroken()) {
        choice = a->isBroken() ? b : a;
        return true;
    }
    if (a->isBroken()) {
        choice = a;
        return true;
    }
    return false;
}
} // namespace

ITEM *MOB::aiLikeMoreWeapon(ITEM *a, ITEM *b)
{
    ITEM *choice;
    if (preferUnbroken(a, b, choice))
        return choice;
    return avatar_weight_weapon(b) > avatar_weight_weapon(a) ? b : a;
}

ITEM *MOB::aiLikeMoreWand(ITEM *a, ITEM *b)
{
    ITEM *choice;
    if (preferUnbroken(a, b, choice))
        return choice;
    return avatar_weight_wand(b) > avatar_weight_wand(a) ? b : a;
}

ITEM *MOB::aiLikeMoreArmour(ITEM *a, ITEM *b)
{
    ITEM *choice;
    if (preferUnbroken(a, b, choice))
        return choice;
    return a->getAC() >= b->getAC() ? a : b;
}
