// MOB: hand-to-hand blows and what they bring with them: drained life, inflicted items,
// swallowing and theft.
#include "creatures/mob.h"

#include "creatures/msg.h"
#include "items/item.h"

bool MOB::actionMelee(int dx, int dy)
{
    // A swallowed creature strikes the one that swallowed it, which holds its square.
    MOB *target = myIsSwallowed ? myPos.mob() : myPos.delta(dx, dy).mob();
    if (!target || target == this) {
        msg_format("%S <swing> at empty air!", this);
        return false;
    }
    if (target->isDead())
        return false;

    myBoredom = 0;
    int damage = getMeleeDamage();
    const MOB_DEF &def = getDef();
    if (damage || def.meleeitem != ITEM_NONE)
        msg_format("%S %v %O.", this, getMeleeVerb(), target);
    else
        msg_format("%S <miss> %O.", this, target);

    bool killed = target->applyDamage(this, damage, getMeleeElement(), ATTACKSTYLE_MELEE);
    if (def.lifedrain)
        myHP += damage;
    if (killed)
        return true;

    if (def.meleeitem != ITEM_NONE &&
        !(glb_itemdefs[def.meleeitem].single && target->hasItem(def.meleeitem)))
        target->addItem(ITEM::create(def.meleeitem));
    if (def.engulfer && damage) {
        target->myIsSwallowed = true;
        target->move(myPos, true);
    }
    if (def.thief) {
        if (ITEM *loot = target->getRandomItem()) {
            msg_format("%S <steal> %O.", this, loot);
            myFleeCount += 30;
            target->removeItem(loot, true);
            addItem(loot);
        }
    }
    return true;
}
