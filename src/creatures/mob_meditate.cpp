// MOB: meditation on the sacred isle: the viewpoint that wanders and the mana it restores.
#include "creatures/mob.h"

#include "creatures/msg.h"
#include "world/game_state.h"

namespace
{

const EVENTTYPE_NAMES FLASH = EVENTTYPE_NAMES(EVENTTYPE_FORE | EVENTTYPE_BACK);

} // namespace

bool MOB::carriesSpellBook() const
{
    if (hasItem(ITEM_BOOK_SECRETS))
        return true;
    for (int spell = 0; spell < NUM_SPELLS; spell++) {
        ITEM_NAMES book = glb_spelldefs[spell].book;
        if (book != ITEM_NONE && hasItem(book))
            return true;
    }
    return false;
}

bool MOB::actionMeditate()
{
    if (myMeditatePos.valid()) {
        formatAndReport("%S <stop> meditating.");
        myMeditatePos = POS();
        // The body wakes in a phase it would not have acted in, and pays with the next turn.
        int phase = spd_getphase();
        if (phase == 1 || phase == 3)
            mySkipNextTurn = true;
        return true;
    }
    if (myPos.tile() != TILE_SACREDISLE) {
        formatAndReport("This location is not tranquil enough to support meditation.");
        return false;
    }
    formatAndReport("%S <close> %r eyes and meditate.");
    myMeditatePos = myPos;
    if (carriesSpellBook() && myMP < getDef().maxmp && !glbFinalPax) {
        formatAndReport("Energy flows into %S!");
        myMP = getDef().maxmp;
        myPos.postEvent(FLASH, ' ', ATTR_BLACK_ON_SKY);
    }
    return true;
}
