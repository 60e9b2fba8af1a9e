// MOB: who is friends with whom, and which enemies a creature can see.
#include "creatures/mob.h"

#include "world/map.h"

bool MOB::isFriends(const MOB *other) const
{
    if (other == this)
        return true;
    if (hasItem(ITEM_ENRAGED) || other->hasItem(ITEM_ENRAGED))
        return false;
    if (isAvatar())
        return other->getDef().villager;
    if (getDef().villager)
        return true;
    // Monsters side with each other and with the villagers.
    return !other->isAvatar();
}

void MOB::getVisibleEnemies(PTRLIST<MOB *> &list) const
{
    MAP *map = getMap();
    if (!map || isAvatar() || hasItem(ITEM_BLIND))
        return;
    MOB *avatar = map->getAvatar();
    if (!avatar || avatar->isDead())
        return;
    bool hostile = !getDef().villager || hasItem(ITEM_ENRAGED) || avatar->hasItem(ITEM_ENRAGED);
    if (!hostile)
        return;
    if ((myPos.flag() & MAPFLAG_FOV) && (avatar->getPos().flag() & MAPFLAG_FOV))
        list.append(avatar);
}
