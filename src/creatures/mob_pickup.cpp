// MOB: picking items up from the ground, and losing the conditions that do not outlast death.
#include "creatures/mob.h"

#include "items/item.h"

bool MOB::actionPickup()
{
    ITEM *top = myPos.item();
    if (!top || top->getDefinition() == ITEM_CORPSE)
        return false;
    return actionPickup(top);
}

bool MOB::actionPickup(ITEM *item)
{
    if (!item) {
        formatAndReport("%S <grope> the ground foolishly.");
        return false;
    }
    const POS &at = item->getPos();
    if (at.roomId() != myPos.roomId() || at.x() != myPos.x() || at.y() != myPos.y()) {
        formatAndReport("%S <be> too far away to pick up %O.", item);
        return false;
    }
    formatAndReport("%S <pick> up %O.", item);
    item->setSpareInt(-1);
    item->move(POS());

    ITEM *carried = lookupItem(item->getDefinition());
    if (glb_itemdefs[item->getDefinition()].onlyone && carried) {
        if (carried->isBroken() && !item->isBroken()) {
            formatAndReport("%S <replace> %O.", carried);
            carried->setBroken(false);
        }
        formatAndReport("%S already <have> one of these, so %S <discard> it.");
        delete item;
        return true;
    }
    addItem(item);
    return true;
}

void MOB::loseTempItems()
{
    for (int i = myInventory.entries(); i-- > 0;) {
        ITEM *item = myInventory(i);
        if (item->getTimer() >= 0 || glb_itemdefs[item->getDefinition()].status) {
            removeItem(item, true);
            delete item;
        }
    }
}
