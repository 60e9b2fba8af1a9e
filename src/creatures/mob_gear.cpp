// MOB: the avatar's equipment after every change of its inventory: the chosen gear, the
// discarding of obsolete gear and the backpack limit.
#include "creatures/mob.h"

#include "items/item.h"

namespace
{
bool isStatus(const ITEM *item)
{
    return glb_itemdefs[item->getDefinition()].status;
}

// Judged as if repaired, so a broken item that would beat the chosen one is kept.
bool isObsolete(ITEM *item, ITEM *weapon, ITEM *wand, ITEM *armour)
{
    bool broken = item->isBroken();
    item->setBroken(false);
    bool obsolete =
        (item->isArmour() && armour && item != armour &&
         MOB::aiLikeMoreArmour(armour, item) == armour) ||
        (item->isMelee() && weapon && item != weapon &&
         MOB::aiLikeMoreWeapon(weapon, item) == weapon) ||
        (item->isRanged() && wand && item != wand && MOB::aiLikeMoreWand(wand, item) == wand);
    item->setBroken(broken);
    return obsolete;
}
} // namespace

void MOB::updateEquippedItems()
{
    if (!isAvatar())
        return;
    ITEM *weapon = lookupWeapon(), *wand = lookupWand(), *armour = lookupArmour();
    for (int i = 0; i < myInventory.entries(); i++) {
        ITEM *item = myInventory(i);
        if (!item->isRing())
            item->setEquipped(item == weapon || item == wand || item == armour);
    }
    discardObsolete(weapon, wand, armour);
    keepBackpackLimit();
}

void MOB::discardObsolete(ITEM *weapon, ITEM *wand, ITEM *armour)
{
    PTRLIST<ITEM *> obsolete;
    for (int i = 0; i < myInventory.entries(); i++)
        if (isObsolete(myInventory(i), weapon, wand, armour))
            obsolete.append(myInventory(i));
    for (int i = 0; i < obsolete.entries(); i++) {
        ITEM *item = obsolete(i);
        formatAndReport("%S <discard> %O as it is now obsolete.", item);
        takeOut(item);
        delete item;
    }
}

void MOB::keepBackpackLimit()
{
    int counted = 0;
    for (int i = 0; i < myInventory.entries(); i++)
        counted += !isStatus(myInventory(i));
    if (counted <= BACKPACK_SIZE)
        return;
    formatAndReport("%r backpack is out of room!");
    for (int i = myInventory.entries(); i-- > 0 && counted > BACKPACK_SIZE;) {
        ITEM *item = myInventory(i);
        if (isStatus(item))
            continue;
        formatAndReport("%S <drop> %O.", item);
        takeOut(item);
        placeOnSquare(item);
        counted--;
    }
}

void MOB::takeOut(ITEM *item)
{
    for (int i = myInventory.entries(); i-- > 0;)
        if (myInventory(i) == item)
            myInventory.removeAt(i);
    item->setEquipped(false);
}

void MOB::placeOnSquare(ITEM *item)
{
    // The square's stack may absorb the item: it must not be touched after the move.
    if (myPos.valid())
        item->move(myPos);
    else
        delete item;
}
