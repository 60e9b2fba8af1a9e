// MOB: a trap sprung by the avatar's step; the square forgets it, so it fires once.
#include "creatures/mob.h"

#include "core/rand.h"
#include "items/item.h"

namespace
{
const EVENTTYPE_NAMES LONG_GLYPH_FLASH =
    EVENTTYPE_NAMES(EVENTTYPE_LONG | EVENTTYPE_SYMBOL | EVENTTYPE_FORE | EVENTTYPE_BACK);
}

// The square keeps no kind of trap: what springs is drawn now.
void MOB::springTrap()
{
    myPos.setFlag(MAPFLAG_TRAP, false);
    const TRAP_DEF &trap = glb_trapdefs[rand_choice(NUM_TRAPS)];
    myPos.postEvent(LONG_GLYPH_FLASH, trap.symbol, trap.attr);
    formatAndReport("%S <set> off %O!", trap.name);
    if (trap.item != ITEM_NONE) {
        ITEM *item = ITEM::create(trap.item);
        item->setCount(1);
        addItem(item);
    }
    if (applyDamage(nullptr, trap.damage.buildDPDF().evaluate(), trap.element,
                    ATTACKSTYLE_MELEE) &&
        isAvatar())
        noteFatalTrap(trap.name);
}
