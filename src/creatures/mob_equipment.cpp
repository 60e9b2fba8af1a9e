// MOB: the equipment it fights with, worn rings, and looking up what it carries.
#include "creatures/mob.h"

#include "core/rand.h"
#include "items/item.h"

namespace
{
// Unbroken items that pass the test, settled pairwise: the candidate against the best so far.
ITEM *bestUnbroken(const PTRLIST<ITEM *> &items, bool (ITEM::*test)() const,
                   ITEM *(*prefer)(ITEM *, ITEM *))
{
    ITEM *best = nullptr;
    for (int i = 0; i < items.entries(); i++) {
        ITEM *item = items(i);
        // The candidate goes first and the best so far second; that second argument is null for
        // the first item that passes, so each preference function has to accept it.
        if (!item->isBroken() && (item->*test)())
            best = prefer(item, best);
    }
    return best;
}

bool isStatus(const ITEM *item)
{
    return glb_itemdefs[item->getDefinition()].status;
}
} // namespace

ITEM *MOB::lookupWeapon() const
{
    return bestUnbroken(myInventory, &ITEM::isMelee, aiLikeMoreWeapon);
}

ITEM *MOB::lookupWand() const
{
    return bestUnbroken(myInventory, &ITEM::isRanged, aiLikeMoreWand);
}

ITEM *MOB::lookupArmour() const
{
    return bestUnbroken(myInventory, &ITEM::isArmour, aiLikeMoreArmour);
}

// Rings are worn by their equipped flag, not by comparison: updateEquippedItems leaves that flag
// alone, and this takes the first ring that has it.
ITEM *MOB::lookupRing() const
{
    for (int i = 0; i < myInventory.entries(); i++)
        if (myInventory(i)->isRing() && myInventory(i)->isEquipped())
            return myInventory(i);
    return nullptr;
}

// Without a worn ring the result is 0, so protectionAgainst checks lookupRing before using it as
// an index.
int MOB::lookupRingName() const
{
    ITEM *ring = lookupRing();
    return ring ? ring->getMagicClass() : 0;
}

ITEM *MOB::lookupItem(ITEM_NAMES kind) const
{
    for (int i = 0; i < myInventory.entries(); i++)
        if (myInventory(i)->getDefinition() == kind)
            return myInventory(i);
    return nullptr;
}

bool MOB::hasItem(ITEM_NAMES kind) const
{
    return lookupItem(kind) != nullptr;
}

ITEM *MOB::getRandomItem() const
{
    if (!myInventory.entries())
        return nullptr;
    return myInventory(rand_choice(myInventory.entries()));
}

// Counts the pieces in every ranged stack, broken ones included, and keeps one back: stacks of 3
// and 2 give 4, and no ranged item gives -1.
int MOB::numSurplusRange() const
{
    int count = 0;
    for (int i = 0; i < myInventory.entries(); i++)
        if (myInventory(i)->isRanged())
            count += myInventory(i)->getCount();
    return count - 1;
}

// Anything beyond one ranged and one melee piece counts as surplus, apart from conditions and
// plain potions, which are passed over.
bool MOB::hasSurplusItems() const
{
    int rangedStacks = 0, meleeStacks = 0;
    for (int i = 0; i < myInventory.entries(); i++) {
        ITEM *item = myInventory(i);
        if (isStatus(item))
            continue;
        bool ranged = item->isRanged(), melee = item->isMelee();
        if (!item->isPotion() && !ranged && !melee)
            return true;
        // The stack is counted before its size is looked at, so a second ranged stack is surplus
        // even as a single piece.
        if (ranged && (++rangedStacks > 1 || item->getCount() > 1))
            return true;
        if (melee && (++meleeStacks > 1 || item->getCount() > 1))
            return true;
    }
    return false;
}
