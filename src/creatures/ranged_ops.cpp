// What a burst of damage or a splashed potion does to one creature.
#include "creatures/ranged_ops.h"

#include "creatures/mob.h"
#include "items/item.h"

#include <utility>

// Applies one ranged effect to one creature per call. An attack evaluates its damage distribution
// anew and hands the result to applyDamage, while a potion switches on its kind and changes
// health, inventory or both. The potion reports back through the caller's bool, which it sets but
// does not clear, so the caller must initialise it and keep it alive.
ATTACK_OP::ATTACK_OP(MOB *attacker, DPDF damage, ELEMENT_NAMES element)
    : myDamage(std::move(damage)), myElement(element), myAttacker(attacker)
{
}

void ATTACK_OP::operator()(MOB *victim) const
{
    victim->applyDamage(myAttacker, myDamage.evaluate(), myElement, ATTACKSTYLE_RANGED);
}

POTION_OP::POTION_OP(bool *seen, POTION_NAMES magic, MOB *thrower)
    : mySeen(seen), myMagic(magic), myThrower(thrower)
{
}

void POTION_OP::operator()(MOB *victim) const
{
    switch (myMagic) {
    case POTION_HEAL:
        // A victim at full health gets no message and leaves the flag alone.
        if (victim->getHP() < victim->getDef().maxhp) {
            *mySeen = true;
            victim->formatAndReport("%S <look> healthier.");
            victim->gainHP(15);
        }
        break;
    case POTION_CURE:
        if (ITEM *poison = victim->lookupItem(ITEM_POISON)) {
            // Taken out of the inventory before it is freed here.
            victim->removeItem(poison, false);
            delete poison;
            *mySeen = true;
        }
        break;
    case POTION_POISON: {
        // Must be asked before the gift, which would hide whether the poison was new.
        if (!victim->hasItem(ITEM_POISON))
            *mySeen = true;
        ITEM *poison = victim->giftItem(ITEM_POISON);
        poison->setTimer(poison->getTimer() + 10);
        // No hit points go, but a friend splashed by the avatar takes it as an attack.
        victim->applyDamage(myThrower, 0, ELEMENT_POISON, ATTACKSTYLE_INTERNAL);
        break;
    }
    case POTION_ACID:
        *mySeen = true;
        victim->formatAndReport("%S <be> burned by the acid!");
        victim->applyDamage(myThrower, 10, ELEMENT_ACID, ATTACKSTYLE_RANGED);
        break;
    case POTION_SPEED:
        if (!victim->hasItem(ITEM_HASTED)) {
            *mySeen = true;
            victim->giftItem(ITEM_HASTED);
        }
        break;
    case POTION_WATER:
    case POTION_JUICE:
    case NUM_POTIONS:
        break;
    }
}
