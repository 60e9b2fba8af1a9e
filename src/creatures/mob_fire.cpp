// MOB: shooting with a bow or an innate ranged attack, and the avatar's ammunition.
#include "creatures/mob_ranged.h"

#include "items/item.h"

namespace
{
BUF pluralName(ITEM_NAMES kind)
{
    BUF name;
    name.reference(glb_itemdefs[kind].name);
    return gram_makeplural(name);
}
} // namespace

bool MOB::actionFire(int dx, int dy)
{
    ITEM *bow = lookupWand();
    if (!bow && !getDef().hasranged) {
        msg_format("%S <lack> a ranged attack!", this);
        return false;
    }
    ITEM_NAMES ammoKind = bow ? glb_itemdefs[bow->getDefinition()].ammo : ITEM_NONE;
    ITEM *ammo = nullptr;
    // Monsters need no ammunition.
    if (isAvatar() && ammoKind != ITEM_NONE) {
        ammo = lookupItem(ammoKind);
        if (!ammo) {
            BUF fmt;
            fmt.sprintf("%%S <be> out of %s!", pluralName(ammoKind).buffer());
            msg_format(fmt.buffer(), this);
            return false;
        }
    }
    if (dx == 0 && dy == 0) {
        msg_format("%S <decide> not to aim at %O.", this, this);
        return false;
    }
    if (myIsSwallowed) {
        msg_format("%S <do> not have enough room inside here.", this);
        return false;
    }

    unsigned char symbol;
    ATTR_NAMES attr;
    getRangedLook(symbol, attr);
    // The arrow is spent before the shot is judged: a refused shot still loses it.
    if (ammo) {
        ammo->setCount(ammo->getCount() - 1);
        if (ammo->getCount() <= 0) {
            msg_format("%S <shoot> the last of %r %o.", this, nullptr, nullptr, nullptr, nullptr,
                       nullptr, pluralName(ammoKind).buffer());
            removeItem(ammo, true);
            delete ammo;
        }
    }
    ATTACK_OP op(this, getRangedDPDF(), getRangedElement());
    return doRangedAttack(getRangedRange(), 1, dx, dy, symbol, attr, getDef().rangedverb, op);
}
