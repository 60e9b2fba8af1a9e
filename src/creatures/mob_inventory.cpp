// MOB: taking and giving up items, and the heartbeats that run out the avatar's conditions.
#include "creatures/mob.h"

#include "items/item.h"

// Items enter and leave the inventory here, and each path that changes the list ends by choosing
// the equipment again. addItem takes ownership and may delete the item after merging it into a
// stack, while removeItem only unlinks it and leaves deletion to the caller.
void MOB::addItem(ITEM *item)
{
    if (const char *gain = glb_itemdefs[item->getDefinition()].gainmsg)
        formatAndReport(gain, item);
    for (int i = 0; i < myInventory.entries(); i++) {
        if (myInventory(i)->canStackWith(item)) {
            myInventory(i)->combineItem(item);
            delete item;
            return;
        }
    }
    item->clearAllPos();
    myInventory.append(item);
    updateEquippedItems();
}

void MOB::removeItem(ITEM *item, bool silent)
{
    if (!silent) {
        if (const char *loss = glb_itemdefs[item->getDefinition()].lossmsg)
            formatAndReport(loss, item);
    }
    for (int i = myInventory.entries(); i-- > 0;)
        if (myInventory(i) == item)
            myInventory.removeAt(i);
    updateEquippedItems();
}

ITEM *MOB::giftItem(ITEM_NAMES kind)
{
    addItem(ITEM::create(kind, 0));
    // The new item may have been merged and deleted, so the one now carried is looked up by kind.
    return lookupItem(kind);
}

void MOB::runItemTimers()
{
    if (!isAvatar())
        return;
    for (int i = myInventory.entries(); i-- > 0;) {
        ITEM *item = myInventory(i);
        if (item->runHeartbeat()) {
            removeItem(item, false);
            delete item;
        }
    }
}
