// The health and mana bars and the coin stack following the avatar.
#include "app/status_bars.h"

#include "app/interface.h"
#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "items/item.h"
#include "ui/firefly.h"

#include <algorithm>

namespace
{

// A maximum of zero gives an empty bar instead of a division by zero.
float ratioOf(int value, int maximum)
{
    return maximum ? float(value) / float(maximum) : 0.0f;
}

// Invulnerability is asked first, so it hides the poison colour when the avatar has both.
FireCurve healthCurve(const MOB *avatar)
{
    if (avatar->hasItem(ITEM_INVULNERABLE))
        return FIRECURVE_GREY;
    if (avatar->hasItem(ITEM_POISON))
        return FIRECURVE_POISON;
    return FIRECURVE_BLOOD;
}

} // namespace

// avatar must not be null, and the fire bars must already exist.
void setStatusBars(const MOB *avatar)
{
    glbHealthFire->setCurve(healthCurve(avatar));
    glbHealthFire->setRatioLiving(ratioOf(avatar->getHP(), avatar->getDef().maxhp));
    glbManaFire->setRatioLiving(ratioOf(avatar->getMP(), avatar->getDef().maxmp));

    const ITEM *gold = avatar->lookupItem(ITEM_GOLD);
    // No gold item counts as 0 coins. With 960 cells, 480 coins give a ratio of 0.5 and 1200 are
    // cut to 960, a full stack.
    int coins = std::clamp(gold ? gold->getCount() : 0, 0, MAX_COINS);
    glbCoinStack->setTarget(coins);
    glbCoinStack->setRatioLiving(ratioOf(coins, MAX_COINS));
}
