// DISPLAY screen events: taking them from the engine's queue, their lifetimes, and drawing them.
#include "ui/display.h"

#include "creatures/mob.h"
#include "ui/gfxengine.h"
#include "world/map.h"
#include "world/scrpos.h"

namespace
{
constexpr int SHORT_LIFETIME_MS = 150;
constexpr int LONG_LIFETIME_MS = 2000;

int lifetime(const EVENT &event)
{
    return (event.type & EVENTTYPE_LONG) ? LONG_LIFETIME_MS : SHORT_LIFETIME_MS;
}
} // namespace

// One event at a time, so the engine never waits on the lock for long.
void DISPLAY::takeEvents()
{
    EVENT event;
    while (myEventQueue.remove(event)) {
        event.time = now();
        myEvents.append(event);
    }
}

// False when the event is over: too old, or its creature gone from the drawn map.
bool DISPLAY::placeEvent(EVENT &event, const MAP *map)
{
    if (now() - event.time > lifetime(event))
        return false;
    if (event.mobuid < 0)
        return true;
    MOB *mob = map ? map->findMob(event.mobuid) : nullptr;
    if (!mob)
        return false;
    event.pos = mob->getPos();
    return true;
}

// The offset of the event's square from the viewer, when that cell is in view.
bool DISPLAY::eventCell(const EVENT &event, int &ox, int &oy) const
{
    if (!myPosMap || !myPosMap->find(event.pos, ox, oy))
        return false;
    return inView(myWidth / 2 + ox, myHeight / 2 + oy);
}

void DISPLAY::showEvents(const MAP *map)
{
    for (int i = 0; i < myEvents.entries();) {
        EVENT &event = myEvents(i);
        if (!placeEvent(event, map)) {
            myEvents.removeAt(i);
            continue;
        }
        i++;
        int ox, oy;
        if ((event.type & EVENTTYPE_SHOUT) || !eventCell(event, ox, oy))
            continue;
        int cx = myX + myWidth / 2 + ox, cy = myY + myHeight / 2 + oy;
        if (event.type & EVENTTYPE_FORE)
            gfx_printattrfore(cx, cy, event.attr);
        if (event.type & EVENTTYPE_BACK)
            gfx_printattrback(cx, cy, event.attr);
        if (event.type & EVENTTYPE_SYMBOL)
            gfx_printchar(cx, cy, (unsigned char)event.symbol);
    }
}
