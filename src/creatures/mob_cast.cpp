// MOB: casting the four spells, paid in mana and, when that runs short, in hit points.
#include "creatures/mob_ranged.h"

#include <algorithm>

namespace
{
// Casting runs in three steps: settle the price, collect it, then produce the effect. Refusals
// return false before anything is paid, while a cast that has been paid for returns true whatever
// its effect did. Payment passes through applyDamage and triggerManaUse, so a cast can also set
// off the world events tied to spent mana.
const EVENTTYPE_NAMES FLASH = EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_BACK);
}

bool MOB::actionCast(SPELL_NAMES spell, int dx, int dy)
{
    // The spell comes from a command; a code outside the table is no spell.
    if (spell <= SPELL_NONE || spell >= NUM_SPELLS)
        return false;
    const char *name = glb_spelldefs[spell].name;
    int cost = glb_spelldefs[spell].mana;
    if (spell == SPELL_HEAL) {
        if (myMP <= 0) {
            formatAndReport("Without any mana, %S cannot cast heal!");
            msg_newturn();
            return false;
        }
        if (myHP >= getDef().maxhp) {
            formatAndReport("Being at full health, %S <decide> not to cast heal.");
            msg_newturn();
            return false;
        }
        // Half the missing hit points plus one, capped by the mana left: missing 5 costs 3 and
        // asks for 6 back. The cap also means healing never reaches the branch that pays in life.
        cost = std::min((getDef().maxhp - myHP) / 2 + 1, myMP);
    }

    int lifePaid = 0;
    int manaSpent = cost;
    if (cost > myMP) {
        lifePaid = cost - myMP;
        // With a cost of 10 and 4 mana, 6 hit points are due: a caster with 6 is refused, one with
        // 7 goes on.
        if (lifePaid >= myHP) {
            formatAndReport("Without more mana, casting %O would kill %S!", name);
            msg_newturn();
            return false;
        }
        manaSpent = myMP;
        formatAndReport("Paying with %r own life, %S <cast> %O.", name);
    } else {
        formatAndReport("%S <cast> %O.", name);
    }
    // The internal style keeps armour from reducing the price.
    applyDamage(this, lifePaid, ELEMENT_NONE, ATTACKSTYLE_INTERNAL);
    myMP -= manaSpent;
    triggerManaUse(spell, manaSpent);

    switch (spell) {
    case SPELL_PORTAL:
        if (myIsSwallowed) {
            formatAndReport("%S <do> not have enough room inside here.");
        } else if (!actionPortalFire(dx, dy, 0)) {
            formatAndReport("The portal's energy flows back to %S.");
            gainHP(lifePaid);
            gainMP(manaSpent);
        }
        break;
    case SPELL_FIREBALL:
    case SPELL_FIRESTORM: {
        bool storm = spell == SPELL_FIRESTORM;
        if (myIsSwallowed) {
            formatAndReport("%S <do> not have enough room inside here.");
            break;
        }
        ATTACK_OP op(this, storm ? DPDF(15, 45) : DPDF(10, 20), ELEMENT_FIRE);
        (void)doRangedAttack(5, storm ? 3 : 2, dx, dy, '*', ATTR_PULSE_FIRE, "burn", op);
        break;
    }
    case SPELL_HEAL:
        formatAndReport("%r wounds close.");
        gainHP(2 * manaSpent);
        myPos.postEvent(FLASH, ' ', ATTR_BLUE_ON_NAVY);
        break;
    case SPELL_NONE:
    case NUM_SPELLS:
        break;
    }
    return true;
}
