// MOB: who may shoot at whom.
#include "creatures/mob.h"

#include "core/text.h"
#include "creatures/msg.h"
#include "items/item.h"

bool MOB::mayShootAt(const MOB *victim) const
{
    bool allowed;
    if (victim == this)
        allowed = false;
    else if (hasItem(ITEM_ENRAGED) || victim->hasItem(ITEM_ENRAGED))
        allowed = true;
    else if (!victim->isAvatar())
        // Monsters never shoot monsters, and nobody peaceful shoots villagers.
        allowed = isAvatar() && !victim->getDef().villager;
    else
        allowed = !getDef().villager;
    if (!allowed && isAvatar()) {
        if (victim == this)
            msg_report(text_lookup("fire", getRawName()));
        else
            msg_report("Have care where you aim that!");
    }
    return allowed;
}
