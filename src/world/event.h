// EVENT: a timed screen event or speech bubble, and the sink through which the world posts them.
#pragma once

#include "defs/glbdef.h"
#include "world/eventtype.h"
#include "world/pos.h"

class DISPLAY;

struct EVENT {
    int symbol = '!';
    ATTR_NAMES attr = ATTR_LIGHTMAGENTA;
    // Invalid when the event follows a creature.
    POS pos;
    int mobuid = -1;
    // Set by the display when it takes the event; -1 while queued.
    int time = -1;
    EVENTTYPE_NAMES type = EVENTTYPE_NONE;
    // Not copied: posters pass constant strings.
    const char *text = nullptr;
};

// What receives the events posted for a display: the world view implements it.
class EVENT_SINK
{
  public:
    virtual ~EVENT_SINK() = default;
    // Called on the posting thread; the sink does its own locking.
    virtual void postEvent(const EVENT &event) = 0;
};

// The program registers the sink of its display at start-up and unregisters it (null) at the
// end, while nothing posts; a registration replaces the one before.
void event_registerSink(EVENT_SINK *sink);
// Hands the event to the registered sink; the events of a level made for no display (a null
// one: a trial copy, a tool's level) go nowhere.
void event_post(const DISPLAY *display, const EVENT &event);
