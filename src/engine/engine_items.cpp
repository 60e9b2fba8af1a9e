// ENGINE: the dispatch of the item actions the inventory menus send.
#include "engine/engine.h"

#include "creatures/mob.h"

bool ENGINE::performItemAction(MOB *avatar, int action, ITEM *item)
{
    switch (action) {
    case ACTION_DROP:
        return avatar->actionDrop(item);
    case ACTION_BREAK:
        return avatar->actionBreak(item);
    case ACTION_QUAFF:
        return avatar->actionQuaff(item);
    case ACTION_EAT:
        return avatar->actionEat(item);
    case ACTION_WEAR:
        return avatar->actionWear(item);
    default:
        return false;
    }
}
