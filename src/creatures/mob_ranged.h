// MOB::doRangedAttack: the flight of a missile and its burst, shared by shots, throws and spells.
#pragma once

#include "creatures/mob.h"
#include "creatures/msg.h"
#include "creatures/ranged_ops.h"
#include "world/fireball.h"

template <typename OP>
bool MOB::doRangedAttack(int range, int area, int dx, int dy, unsigned char symbol, ATTR_NAMES attr,
                         const char *verb, const OP &op)
{
    MOB *victim = myPos.traceBullet(range, dx, dy);
    if (victim && !mayShootAt(victim))
        return false;
    myBoredom = 0;
    myPos.displayBullet(range, dx, dy, symbol, attr, true);
    if (victim) {
        // The victim may die of the burst; its square is kept first.
        POS centre = victim->getPos();
        msg_format("%S %v %O.", this, verb, victim);
        centre.fireball(this, area, symbol, attr, op);
    } else {
        myPos.traceBulletPos(range, dx, dy, true, true).fireball(this, area, symbol, attr, op);
    }
    return true;
}
