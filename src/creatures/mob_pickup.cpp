// MOB: picking items up from the ground, dropping them, and losing the conditions that do not
// outlast death.
#include "creatures/mob.h"

#include "items/item.h"

// Moves items between the creature's square and its inventory. A pickup takes the item off the
// map, then either adds it or deletes it as a surplus copy of a kind limited to one, so a caller
// must not use the pointer after success. The drops act only on items found in the inventory by
// pointer, and refuse status items with a message while still returning true.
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
    // Room and coordinates are compared one by one, so a difference in angle between the two
    // positions does not count as distance.
    const POS &at = item->getPos();
    if (at.roomId() != myPos.roomId() || at.x() != myPos.x() || at.y() != myPos.y()) {
        formatAndReport("%S <be> too far away to pick up %O.", item);
        return false;
    }
    formatAndReport("%S <pick> up %O.", item);
    item->setSpareInt(-1);
    item->move(POS());

    // Looked up before the new item is added; afterwards the search could find the new item
    // itself.
    ITEM *carried = lookupItem(item->getDefinition());
    if (glb_itemdefs[item->getDefinition()].onlyone && carried) {
        // Only an intact copy mends a broken one; in the other cases the new copy is discarded
        // without effect.
        if (carried->isBroken() && !item->isBroken()) {
            formatAndReport("%S <mend> %O with its parts.", carried);
            carried->setBroken(false);
            updateEquippedItems();
        }
        formatAndReport("%S already <have> one of these, so %S <discard> it.");
        delete item;
        return true;
    }
    addItem(item);
    return true;
}

bool MOB::carries(const ITEM *item) const
{
    for (int i = 0; i < myInventory.entries(); i++)
        if (myInventory(i) == item)
            return true;
    return false;
}

ITEM *MOB::carriedItem(int uid) const
{
    for (int i = 0; i < myInventory.entries(); i++)
        if (myInventory(i)->getUID() == uid)
            return myInventory(i);
    return nullptr;
}

bool MOB::actionDrop(ITEM *item)
{
    if (!item)
        return false;
    if (!carries(item) || glb_itemdefs[item->getDefinition()].status) {
        formatAndReport("%S <drop> nothing.");
        return true;
    }
    formatAndReport("%S <drop> %O.", item);
    takeOut(item);
    placeOnSquare(item);
    updateEquippedItems();
    return true;
}

bool MOB::actionDropButOne(ITEM *item)
{
    if (!item)
        return false;
    // Only a carried stack can be split; anything else would make items from nothing.
    if (!carries(item) || glb_itemdefs[item->getDefinition()].status || item->getCount() < 2) {
        formatAndReport("%S <drop> nothing.");
        return true;
    }
    // A stack of 5 becomes 4 on the ground and 1 in the inventory. The copy is marked unequipped,
    // since the original stays with its owner.
    ITEM *rest = item->createCopy();
    rest->setCount(item->getCount() - 1);
    rest->setEquipped(false);
    item->setCount(1);
    formatAndReport("%S <drop> %O.", rest);
    placeOnSquare(rest);
    return true;
}

void MOB::loseTempItems()
{
    // Runs from the end, so that a removal shifts only entries already visited.
    for (int i = myInventory.entries(); i-- > 0;) {
        ITEM *item = myInventory(i);
        if (item->getTimer() >= 0 || glb_itemdefs[item->getDefinition()].status) {
            removeItem(item, true);
            delete item;
        }
    }
}
