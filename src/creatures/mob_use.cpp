// MOB: using carried items: drinking, eating, wearing rings and breaking bows.
#include "creatures/mob.h"

#include "items/item.h"

namespace
{
// Carries out the use of an item by a creature. Drinking and eating split one unit off with
// takeOne, apply the effect and delete that unit, while wearing and breaking only change flags on
// the item itself. Each action returns false when it refuses the item, and drinkEffect reports
// whether the drinker noticed anything, which decides if the potion becomes known.
const EVENTTYPE_NAMES BUBBLE = EVENTTYPE_NAMES(EVENTTYPE_LONG | EVENTTYPE_SHOUT);
const int HEAL_POTION_HP = 15;
const int POISON_POTION_TURNS = 10;
const int ACID_POTION_DAMAGE = 10;
} // namespace

// Hands back a single item outside the inventory, which the caller must delete. The last of a
// stack is removed and returned itself, so the pointer passed in dies with it.
ITEM *MOB::takeOne(ITEM *item)
{
    if (item->getCount() <= 1) {
        removeItem(item, false);
        return item;
    }
    item->setCount(item->getCount() - 1);
    // The copy is made after the count has dropped: a stack of 3 becomes 2, the copy starts at 2
    // and is then set to 1.
    ITEM *one = item->createCopy();
    one->setCount(1);
    one->setEquipped(false);
    return one;
}

bool MOB::actionQuaff(ITEM *item)
{
    if (!item)
        return false;
    if (!item->isPotion()) {
        formatAndReport("%S cannot drink %O.", item);
        return false;
    }
    ITEM *potion = takeOne(item);
    postEvent(BUBBLE, ' ', ATTR_LIGHTORANGE, "*quaff*");
    formatAndReport("%S <quaff> %O.", potion);
    // The potion is used up whether or not it does anything; without a visible effect its kind
    // stays unidentified.
    if (drinkEffect(POTION_NAMES(potion->getMagicClass())))
        potion->markMagicClassKnown();
    else
        formatAndReport("Nothing happens.");
    delete potion;
    return true;
}

bool MOB::drinkEffect(POTION_NAMES potion)
{
    switch (potion) {
    case POTION_HEAL:
        // At full health nothing is healed and false is returned, so the potion does not give
        // itself away.
        if (myHP >= getDef().maxhp)
            return false;
        formatAndReport("%S <look> healthier.");
        gainHP(HEAL_POTION_HP);
        return true;
    case POTION_CURE:
        if (ITEM *poison = lookupItem(ITEM_POISON)) {
            removeItem(poison, false);
            delete poison;
            return true;
        }
        return false;
    case POTION_POISON: {
        // Must be read before giftItem, after which the creature has poison in any case.
        bool wasPoisoned = hasItem(ITEM_POISON);
        ITEM *poison = giftItem(ITEM_POISON);
        // Adds to the timer already there, so one standing at 7 goes to 17. A drinker who was
        // poisoned before gets the extra turns but does not learn the potion's kind.
        poison->setTimer(poison->getTimer() + POISON_POTION_TURNS);
        return !wasPoisoned;
    }
    case POTION_ACID:
        formatAndReport("%S <be> burned by the acid!");
        applyDamage(this, ACID_POTION_DAMAGE, ELEMENT_ACID, ATTACKSTYLE_INTERNAL);
        return true;
    case POTION_SPEED:
        // A second speed potion neither extends nor renews the haste.
        if (hasItem(ITEM_HASTED))
            return false;
        giftItem(ITEM_HASTED);
        return true;
    default:
        return false;
    }
}

bool MOB::actionEat(ITEM *item)
{
    if (!item)
        return false;
    if (!item->isFood()) {
        formatAndReport("%S cannot eat %O.", item);
        return false;
    }
    ITEM *food = takeOne(item);
    formatAndReport("%S <eat> %O.", food);
    gainHP(1);
    delete food;
    return true;
}

bool MOB::actionWear(ITEM *item)
{
    if (!item)
        return false;
    // Bows, weapons and armour are turned away with a message, so only rings are put on by hand.
    if (item->isRanged()) {
        formatAndReport("You already know the best bow to use.");
        return false;
    }
    if (item->isMelee()) {
        formatAndReport("You already know the best weapon to use.");
        return false;
    }
    if (item->isArmour()) {
        formatAndReport("You already know the best armour to wear.");
        return false;
    }
    if (!item->isRing()) {
        formatAndReport("%S cannot wear %O.", item);
        return false;
    }
    // One ring is worn at a time, so the old one comes off first. Choosing the ring already worn
    // just takes it off; without that return it would go straight back on.
    if (ITEM *worn = lookupRing()) {
        formatAndReport("%S <take> off %O.", worn);
        worn->setEquipped(false);
        if (worn == item)
            return true;
    }
    formatAndReport("%S <put> on %O.", item);
    item->setEquipped(true);
    return true;
}

bool MOB::actionBreak(ITEM *item)
{
    if (!item)
        return false;
    if (!item->isRanged()) {
        formatAndReport("%S cannot break %O.", item);
        return false;
    }
    formatAndReport("%S <break> %O.", item);
    postEvent(BUBBLE, ' ', ATTR_LIGHTORANGE, "*snap*");
    // The broken bow stays in the inventory, where a shop can repair it.
    item->setBroken(true);
    return true;
}
