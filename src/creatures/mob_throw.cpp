// MOB: throwing a potion, which splashes whoever stands around where it breaks.
#include "creatures/mob_ranged.h"

#include "items/item.h"

bool MOB::actionThrow(ITEM *potion, int dx, int dy)
{
    // Only what is carried can be thrown; anything else belongs to someone else.
    if (!potion || !carries(potion))
        return false;
    if (!potion->isPotion()) {
        msg_format("%S <be> not sufficiently aerodynamic.", potion);
        return false;
    }
    ITEM *thrown = potion;
    if (potion->getCount() > 1) {
        potion->setCount(potion->getCount() - 1);
        thrown = potion->createCopy();
        thrown->setCount(1);
    } else {
        removeItem(potion, false);
    }
    formatAndReport("%S <throw> %O.", thrown);

    unsigned char symbol;
    ATTR_NAMES attr;
    thrown->getLook(symbol, attr);
    bool seen = false;
    POTION_OP op(&seen, POTION_NAMES(thrown->getMagicClass()), this);
    if (!doRangedAttack(5, 2, dx, dy, '~', attr, "hit", op)) {
        addItem(thrown);
        return false;
    }
    if (seen)
        thrown->markMagicClassKnown();
    delete thrown;
    return true;
}
