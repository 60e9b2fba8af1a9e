// POS::fireball: the burst of a missile, applying an effect to every creature around a square.
#pragma once

#include "world/pos.h"

// OP is called as op(victim) for each creature in the burst, unless op.spares(source, victim).
template <typename OP>
void POS::fireball(MOB *source, int area, uint8_t symbol, ATTR_NAMES attr, const OP &op) const
{
    const EVENTTYPE_NAMES burst = EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_SYMBOL);
    for (int j = 1 - area; j < area; j++) {
        for (int i = 1 - area; i < area; i++) {
            POS p = delta(i, j);
            if (!p.valid())
                continue;
            p.postEvent(burst, symbol, attr);
            if (MOB *victim = p.mob())
                if (!op.spares(source, victim))
                    op(victim);
        }
    }
}
