// MOB: messages with the creature as subject, shown only where the avatar sees them, and the
// screen events that follow it.
#include "creatures/mob.h"

#include "creatures/msg.h"
#include "world/event.h"
#include "world/map.h"

// Shows messages and screen events about a creature. Each formatAndReport passes the creature as
// the first argument, the subject, and drops the message unless isAvatarOrInView holds. That test
// checks for a map before reading the square's flag, and the avatar passes without either.
// postEvent does not ask about view; it needs only a map to reach the display.
bool MOB::isAvatarOrInView() const
{
    return isAvatar() || (getMap() && (myPos.flag() & MAPFLAG_FOV));
}

void MOB::formatAndReport(const char *fmt)
{
    if (isAvatarOrInView())
        msg_format(fmt, this);
}

void MOB::formatAndReport(const char *fmt, const char *text)
{
    if (isAvatarOrInView())
        msg_format(fmt, this, text);
}

void MOB::formatAndReport(const char *fmt, MOB *object)
{
    if (isAvatarOrInView())
        msg_format(fmt, this, object);
}

void MOB::formatAndReport(const char *fmt, ITEM *object)
{
    if (isAvatarOrInView())
        msg_format(fmt, this, object);
}

void MOB::formatAndReport(BUF fmt)
{
    if (isAvatarOrInView())
        msg_format(fmt.buffer(), this);
}

void MOB::postEvent(EVENTTYPE_NAMES type, unsigned char symbol, ATTR_NAMES attr,
                    const char *text) const
{
    MAP *map = getMap();
    if (!map)
        return;
    EVENT event;
    // The event names the creature by uid and carries no position of its own.
    event.mobuid = myUID;
    event.type = type;
    event.symbol = symbol;
    event.attr = attr;
    event.text = text;
    event_post(map->getDisplay(), event);
}
