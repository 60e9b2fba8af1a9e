// MOB: hit points, mana, and the statistics of its melee and ranged attacks.
#include "creatures/mob.h"

#include "items/item.h"

namespace
{
// Dice thinned to a hit chance: the misses deal 0.
DPDF chanceDPDF(const DICE &dice, int percent)
{
    // Dividing by 100.0 keeps the fraction: 75 gives 0.75, where whole-number division would give
    // 0.
    DPDF damage = dice.buildDPDF();
    damage *= percent / 100.0;
    return damage;
}
} // namespace

void MOB::gainHP(int n)
{
    // Only the upper end is limited. With a maximum of 20, 18 plus 5 gives 20. A total already
    // above the maximum, which a life-draining blow can leave, is cut back to it too.
    myHP += n;
    if (myHP > getDef().maxhp)
        myHP = getDef().maxhp;
}

void MOB::gainMP(int n)
{
    myMP += n;
    if (myMP > getDef().maxmp)
        myMP = getDef().maxmp;
}

// The melee getters share one rule: a weapon found by lookupWeapon replaces the definition's own
// attack, otherwise the definition answers. They must agree on this, or the name, verb, element
// and damage would describe different attacks.
const char *MOB::getMeleeWeaponName() const
{
    if (ITEM *weapon = lookupWeapon())
        return glb_itemdefs[weapon->getDefinition()].name;
    return getDef().meleeweapon;
}

const char *MOB::getMeleeVerb() const
{
    if (ITEM *weapon = lookupWeapon())
        return glb_itemdefs[weapon->getDefinition()].meleeverb;
    return getDef().meleeverb;
}

ELEMENT_NAMES MOB::getMeleeElement() const
{
    // An armed creature deals physical damage even if its natural attack has another element.
    return lookupWeapon() ? ELEMENT_PHYSICAL : getDef().meleeelement;
}

DPDF MOB::getMeleeDPDF() const
{
    if (ITEM *weapon = lookupWeapon())
        return weapon->getMeleeDPDF();
    return chanceDPDF(getDef().meleedice, getDef().meleechance);
}

int MOB::getMeleeDamage() const
{
    // Rolls anew on each call, so a caller that both reports and applies the damage has to keep
    // one result, as actionMelee does.
    return getMeleeDPDF().evaluate();
}

const char *MOB::getRangedWeaponName() const
{
    // The ranged getters follow the same pattern, with lookupWand supplying the bow.
    if (ITEM *bow = lookupWand())
        return glb_itemdefs[bow->getDefinition()].name;
    return getDef().rangedweapon;
}

void MOB::getRangedLook(unsigned char &symbol, ATTR_NAMES &attr) const
{
    if (ITEM *bow = lookupWand()) {
        symbol = glb_itemdefs[bow->getDefinition()].rangedsymbol;
        attr = glb_itemdefs[bow->getDefinition()].rangedattr;
        return;
    }
    symbol = getDef().rangedsymbol;
    attr = getDef().rangedattr;
}

ELEMENT_NAMES MOB::getRangedElement() const
{
    return lookupWand() ? ELEMENT_PHYSICAL : getDef().rangedelement;
}

int MOB::getRangedRange() const
{
    if (ITEM *bow = lookupWand())
        return bow->getRangeRange();
    return getDef().rangedrange;
}

DPDF MOB::getRangedDPDF() const
{
    if (ITEM *bow = lookupWand())
        return bow->getRangeDPDF();
    // The definition's dice are thinned by its hit chance; a bow supplies its own distribution
    // instead.
    return chanceDPDF(getDef().rangeddice, getDef().rangedchance);
}

int MOB::getRangedDamage() const
{
    return getRangedDPDF().evaluate();
}
