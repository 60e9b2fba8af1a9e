// The sink registered to take the world's screen events.
#include "world/event.h"

#include "core/upcall.h"

void event_registerSink(EVENT_SINK *sink)
{
    UPCALL<EVENT_SINK>::registerImpl(sink);
}

void event_post(const DISPLAY *display, const EVENT &event)
{
    if (!display)
        return;
    if (EVENT_SINK *sink = UPCALL<EVENT_SINK>::get())
        sink->postEvent(event);
}
