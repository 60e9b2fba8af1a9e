// MOB: searching the squares around for traps to disarm and secret doors.
#include "creatures/mob.h"

#include "core/rand.h"
#include "creatures/msg.h"

namespace
{

// Checks the eight squares around the creature, one searchOffset call for each, and changes what
// it finds: a trap flag is cleared, a secret door becomes a plain door. Silent mode drops the
// opening message and the flash over squares without a find, but finds are still flashed and
// reported under the usual view test.
const EVENTTYPE_NAMES FLASH = EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_BACK);
const EVENTTYPE_NAMES LONG_GLYPH_FLASH =
    EVENTTYPE_NAMES(EVENTTYPE_LONG | EVENTTYPE_SYMBOL | EVENTTYPE_FORE | EVENTTYPE_BACK);

// Corners first, then the sides.
const int SEARCH_ORDER[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1},
                                {0, -1},  {1, 0},  {0, 1}, {-1, 0}};

} // namespace

bool MOB::actionSearch(bool silent)
{
    mySearchPower = 1;
    if (!silent)
        formatAndReport("%S <search>.");
    for (const auto &offset : SEARCH_ORDER)
        searchOffset(offset[0] * mySearchPower, offset[1] * mySearchPower, silent);
    return true;
}

void MOB::searchOffset(int dx, int dy, bool silent)
{
    POS p = myPos.delta(dx, dy);
    if (p.flag() & MAPFLAG_TRAP) {
        // The square holds only a flag, so the kind that is named and drawn is picked at random at
        // the moment of the find.
        const TRAP_DEF &trap = glb_trapdefs[rand_choice(NUM_TRAPS)];
        if (isAvatarOrInView())
            msg_format("%S find %O and disarm it.", this, trap.name);
        p.setFlag(MAPFLAG_TRAP, false);
        p.postEvent(LONG_GLYPH_FLASH, trap.symbol, trap.attr);
    } else if (p.tile() == TILE_SECRETDOOR) {
        formatAndReport("%S <reveal> a secret door.");
        p.setTile(TILE_DOOR);
        p.postEvent(FLASH, '+', ATTR_BLACK_ON_YELLOW);
    } else if (!silent) {
        p.postEvent(FLASH, ' ', ATTR_BLACK_ON_YELLOW);
    }
}
