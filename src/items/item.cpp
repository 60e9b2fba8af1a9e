// ITEM: creation, copies, placement, stacking and timers.
#include "items/item.h"

#include "core/assert.h"
#include "core/rand.h"

ITEM *ITEM::create(ITEM_NAMES item, int)
{
    // Checked before the lookup, since the kind is the index into glb_itemdefs.
    ORC_ASSERT(item >= ITEM_NONE && item < NUM_ITEMS);
    const ITEM_DEF &def = glb_itemdefs[item];
    ITEM *result = new ITEM;
    result->myDefinition = item;
    result->myCount = def.count;
    result->myTimer = def.timer;
    result->myUID = glb_allocUID();
    result->myBroken = def.startsbroken;
    return result;
}

ITEM *ITEM::createRandom(int depth)
{
    unsigned total = 0;
    for (int k = 0; k < NUM_ITEMS; k++)
        if (glb_itemdefs[k].level <= depth)
            total += unsigned(glb_itemdefs[k].spawnweight);
    if (!total)
        return nullptr;
    unsigned r = unsigned(rand_choice(0x7FFF0000)) % total;
    // A kind is taken when its weight reaches r, so r = 0 falls on ITEM_NONE and makes nothing.
    for (int k = 0; k < NUM_ITEMS; k++) {
        // Kinds too deep for the level weigh nothing here, exactly as in the sum above; otherwise
        // the walk would not match the total.
        unsigned w = glb_itemdefs[k].level <= depth ? unsigned(glb_itemdefs[k].spawnweight) : 0;
        // With weights 0, 3 and 2 the total is 5: r = 1 to 3 takes the second kind, and r = 4
        // leaves 1, which takes the third.
        if (w >= r)
            return k == ITEM_NONE ? nullptr : create(ITEM_NAMES(k));
        r -= w;
    }
    return nullptr;
}

ITEM *ITEM::copy(ARENA *arena) const
{
    // The copy carries myPos along but is not entered in that square's list here.
    return new (arena) ITEM(*this);
}

ITEM *ITEM::createCopy() const
{
    ITEM *result = copy();
    result->myUID = glb_allocUID();
    return result;
}

ITEM::~ITEM()
{
    if (myPos.map())
        myPos.removeItem(this);
}

void ITEM::move(POS p)
{
    // Must come before the assignment, because myPos is the only record of which list holds the
    // item.
    myPos.removeItem(this);
    myPos = p;
    myPos.addItem(this);
}

bool ITEM::canStackWith(const ITEM *other) const
{
    return myDefinition == other->myDefinition && myMobType == other->myMobType &&
           !glb_itemdefs[myDefinition].nostack;
}

void ITEM::combineItem(const ITEM *item)
{
    // The other item is left unchanged, so the caller has to dispose of it or its amount exists
    // twice.
    if (myTimer < 0) {
        myCount += item->myCount;
    } else {
        ORC_ASSERT(item->getTimer() >= 0);
        myTimer += item->myTimer;
    }
    ORC_ASSERT(myCount >= 0);
}

bool ITEM::runHeartbeat()
{
    if (myTimer < 0)
        return false;
    // A timer of 2 counts down on two beats and expires on the third. It then stays at 0, so later
    // calls return true as well.
    if (!myTimer)
        return true;
    myTimer--;
    return false;
}
