// MOB: the avatar chatting with villagers, and yells heard through the connected rooms.
#include "creatures/mob.h"

#include "core/rand.h"
#include "creatures/mob_outlet.h"
#include "creatures/msg.h"
#include "world/map.h"

namespace
{

const EVENTTYPE_NAMES BUBBLE = EVENTTYPE_NAMES(EVENTTYPE_LONG | EVENTTYPE_SHOUT);

// Repeated entries weigh more.
const char *KEEPOUT[] = {"Keep out!", "Away!", "Leave!", "No Farther!", nullptr};
const char *MURDERER[] = {"Killer!", "Murderer!", nullptr};
const char *INVADER[] = {"Invader!", "ALARM!", "ALARM!", "Code Yellow!", nullptr};
const char *KILL[] = {"Kill it now!", "Code Gold!", "Kill!", "Eviscerate It!",
                      "Kill!",        "Kill!",      nullptr};
const char *KILLCHASE[] = {"No Mercy!", "Code Blood!", "Hunt It Down!", nullptr};
const char *LOCATE[] = {"It's here!", "Foe Sighted!", "Over here!", "I see it!", nullptr};
const char *HEARDLOCATE[] = {"It's there!", "Foe Located!", "Over there!", nullptr};
const char *TAUNT[] = {"Coward!", "You Flea!", "Mendicant!", "Wimp!", "Fool!", "Urchin!", nullptr};
const char *VICTORY[] = {"Victory!", "The @ is dead!", "Huzzah!", "Hooray!", "Gold!", nullptr};
const char *RANGED[] = {"Far Threat!", "Code Bow!", "Incoming!", "Archers!", nullptr};

// getYellMessage indexes this table directly by yell kind, so the rows must keep the order of the
// YELL_NAMES values.
const char **const YELL_TEXTS[NUM_YELLS] = {KEEPOUT, MURDERER,    INVADER, KILL,    KILLCHASE,
                                            LOCATE,  HEARDLOCATE, TAUNT,   VICTORY, RANGED};

// One of these is picked at random and given the same arguments, so each needs %S for the yeller
// and %o for the text.
const char *SHOUT_FORMATS[] = {"%S <yell>: \"%o\"", "%S <shout>: \"%o\"", "%S <curse>: \"%o\"",
                               nullptr};

} // namespace

// Returns true only when a conversation took place; a caller that is not the avatar gets false
// without a message.
bool MOB::actionChat(int dx, int dy)
{
    if (!isAvatar())
        return false;
    MOB *other = myPos.delta(dx, dy).mob();
    // An empty square and the avatar's own square end alike, with the avatar named as both speaker
    // and listener.
    if (!other || other == this) {
        msg_format("%S <talk> to %O!", this, this);
        return false;
    }
    formatAndReport("%S <chat> with %O.", other);
    if (other->getDefinition() == MOB_FARMER)
        other->postEvent(BUBBLE, ' ', ATTR_LIGHTGREEN, "Cannot chat long: Work to be done!");
    else
        mob_outlet().shopRequest(other->getDefinition());
    return true;
}

// A kind outside the table gives null, which actionYell takes as nothing to print.
const char *MOB::getYellMessage(YELL_NAMES kind)
{
    if (kind < 0 || kind >= NUM_YELLS)
        return nullptr;
    return rand_string(YELL_TEXTS[kind]);
}

// Works in two passes over the connected rooms: the first decides whether the player is shown the
// yell, the second marks the creatures that heard it. The marks are set even when the avatar is
// out of earshot.
bool MOB::actionYell(YELL_NAMES kind)
{
    const char *text = getYellMessage(kind);
    PTRLIST<MOB *> hearers;
    myPos.getAllConnectedRoomMobs(hearers);
    MOB *avatar = getMap() ? getMap()->getAvatar() : nullptr;
    bool avatarHears = false;
    // The whole list is searched before printing, so the yell is reported once however many
    // creatures hear it. Without a map the avatar is null and nothing is shown.
    for (int i = 0; i < hearers.entries(); i++)
        avatarHears |= hearers(i) == avatar;
    if (avatarHears && text) {
        msg_format(rand_string(SHOUT_FORMATS), this, text);
        postEvent(BUBBLE, ' ', ATTR_LIGHTGREEN, text);
    }
    for (int i = 0; i < hearers.entries(); i++) {
        MOB *hearer = hearers(i);
        if (hearer == this)
            continue;
        hearer->myHeardYell[kind] = true;
        // A hearer in the yeller's own room gets both marks, while one in a connected room gets
        // only the first.
        if (hearer->myPos.roomId() == myPos.roomId())
            hearer->myHeardYellHere[kind] = true;
    }
    return true;
}
