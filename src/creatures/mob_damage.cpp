// MOB: the one road of every harm: immunities, armour and rings, the hit flash, and death with
// its corpse, dropped belongings and witnesses.
#include "creatures/mob.h"

#include "core/assert.h"
#include "core/rand.h"
#include "creatures/msg.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <cstdio>

namespace
{

const EVENTTYPE_NAMES FLASH = EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_BACK);

// Protection p multiplies by 100 / (p + 100), rounded up with the chance of the fraction.
int scaleDamage(int amount, int protection)
{
    if (!protection)
        return amount;
    double x = protection <= -99 ? amount * 100.0 : amount * 100.0 / (protection + 100);
    int whole = int(x);
    if (rand_double() < x - whole)
        whole++;
    return whole;
}

} // namespace

int MOB::protectionAgainst(ELEMENT_NAMES element, ATTACKSTYLE_NAMES style) const
{
    ITEM *armour = lookupArmour();
    int ac = armour && style != ATTACKSTYLE_INTERNAL ? armour->getAC() : 0;
    if (lookupRing()) {
        const RING_DEF &ring = glb_ringdefs[lookupRingName()];
        if (ring.element == element)
            ac += ring.resist;
        if (style == ATTACKSTYLE_RANGED)
            ac += ring.deflection;
    }
    return ac;
}

bool MOB::applyDamage(MOB *attacker, int amount, ELEMENT_NAMES element, ATTACKSTYLE_NAMES style)
{
    myBoredom = 0;
    if (hasItem(ITEM_INVULNERABLE))
        return false;
    if (element == ELEMENT_LIGHT && hasItem(ITEM_BLIND))
        return false;
    if (element == ELEMENT_ACID && myDefinition == MOB_SLIME)
        return false;

    amount = scaleDamage(amount, protectionAgainst(element, style));
    bool byFriend = attacker && attacker->isAvatar() && !isAvatar() && isFriends(attacker);
    if (amount < myHP) {
        if (byFriend)
            enrage();
        if (amount)
            myPos.postEvent(FLASH, ' ', ATTR_BLACK_ON_RED);
        myHP -= amount;
        return false;
    }
    if (isAvatar())
        noteFatalHarm(attacker, element);
    die(attacker, byFriend);
    return true;
}

void MOB::noteFatalTrap(const char *trap)
{
    GAME_STATE &game = glb_game();
    BUF name = msg_buildFullName(nullptr, nullptr, trap, true);
    std::snprintf(game.myKiller, sizeof game.myKiller, "%s", name.buffer());
}

void MOB::noteFatalHarm(MOB *attacker, ELEMENT_NAMES element)
{
    GAME_STATE &game = glb_game();
    game.myFatalElement = element;
    game.myKiller[0] = '\0';
    if (attacker && attacker != this) {
        BUF name = msg_buildFullName(attacker, nullptr, nullptr, true);
        std::snprintf(game.myKiller, sizeof game.myKiller, "%s", name.buffer());
    }
}

// A friend wronged by the avatar cries out and turns on it.
void MOB::enrage()
{
    // The cry is not a turn of the creature's: it is made while another acts.
    (void)actionYell(YELL_MURDERER);
    addItem(ITEM::create(ITEM_ENRAGED));
}

void MOB::die(MOB *attacker, bool killedByFriend)
{
    // The dead go to their map's list of the dead; the avatar keeps standing where it fell.
    ORC_ASSERT(isAvatar() || getMap());
    myNumDeaths++;
    myHP = 0;
    myMP = 0;
    if (attacker) {
        attacker->formatAndReport("%S <kill> %O!", this);
        attacker->myIsSwallowed = false;
    } else {
        formatAndReport("%S <be> killed!");
    }
    if (!isAvatar())
        dropEverything();
    myPos.postEvent(FLASH, ' ', ATTR_BLACK_ON_GREY);

    if (isAvatar()) {
        loseTempItems();
        myMeditatePos = POS();
        noteAvatarDeath(attacker);
        return;
    }

    MAP *map = getMap();
    if (killedByFriend) {
        MOB *avatar = map->getAvatar();
        PTRLIST<MOB *> all;
        map->getAllMobs(all);
        for (int i = 0; i < all.entries(); i++) {
            MOB *witness = all(i);
            if (witness != this && witness != avatar && !witness->isDead() &&
                (witness->myPos.flag() & MAPFLAG_FOV) && witness->isFriends(avatar)) {
                witness->enrage();
                break;
            }
        }
    }
    freeSwallowed();
    ITEM *corpse = ITEM::create(ITEM_CORPSE);
    corpse->setMobType(myDefinition);
    corpse->move(myPos);
    myPos.removeMob(this);
    map->addDeadMob(this);
    clearAllPos();
    loseTempItems();
}

// Conditions go with the body; everything else falls on its square.
void MOB::dropEverything()
{
    PTRLIST<ITEM *> carried = myInventory;
    myInventory.clear();
    for (int i = 0; i < carried.entries(); i++) {
        ITEM *item = carried(i);
        if (glb_itemdefs[item->getDefinition()].status)
            delete item;
        else
            item->move(myPos);
    }
}

void MOB::noteAvatarDeath(MOB *attacker)
{
    if (attacker)
        attacker->mySawAvatarDie = true;
    if (!(myPos.flag() & MAPFLAG_FOV))
        return;
    PTRLIST<MOB *> all;
    getMap()->getAllMobs(all);
    for (int i = 0; i < all.entries(); i++)
        if (all(i)->myPos.flag() & MAPFLAG_FOV)
            all(i)->mySawAvatarDie = true;
}

// Whoever was swallowed walks out of a dead swallower instead of being held by nothing.
void MOB::freeSwallowed()
{
    PTRLIST<MOB *> here;
    myPos.getAllMobs(here);
    for (int i = 0; i < here.entries(); i++)
        if (here(i) != this)
            here(i)->myIsSwallowed = false;
}
