// ITEM names: the raw name, the display name with counts, corpses and timers, and its article.
#include "items/item.h"

#include "world/game_state.h"

// Builds an item's name in layers: getRawName picks the table entry, getName adds creature kind or
// timer, then "broken", then the count, and getArticleName puts the article before the result.
// Identification and the delusion are read at each call, so the same item can change its name
// during a game.
BUF ITEM::getRawName() const
{
    BUF name;
    if (isMagicClassKnown() && isPotion())
        name.reference(glb_potiondefs[getMagicClass()]);
    else if (isMagicClassKnown() && isRing())
        name.reference(glb_ringdefs[getMagicClass()].name);
    else
        name.reference(glb_itemdefs[myDefinition].name);
    return name;
}

BUF ITEM::getName() const
{
    BUF base = getRawName();
    BUF name;
    // A creature kind takes precedence over the timer, which is then not shown.
    if (myMobType != MOB_NONE) {
        const MOB_DEF &kind = glb_mobdefs[myMobType];
        bool asOrc = kind.deludedorc && glbDelusion;
        name.sprintf("%s %s", asOrc ? "orc" : kind.name, base.buffer());
    } else if (myTimer < 0) {
        name = base;
    } else {
        name.sprintf("%s (%d)", base.buffer(), myTimer);
    }
    if (myBroken)
        name.sprintf("broken %s", name.buffer());
    return gram_createcount(name, myCount, false);
}

BUF ITEM::getArticleName() const
{
    BUF name = getName();
    BUF result;
    result.sprintf("%s%s", gram_getarticle(name.buffer()), name.buffer());
    return result;
}
