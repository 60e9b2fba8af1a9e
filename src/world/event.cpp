// The one binding of the display the world posts to and the sink that takes its screen events.
#include "world/event.h"

#include <atomic>

namespace
{
// The sink is cleared first and set last, so a post never pairs a new display with an old sink.
std::atomic<const DISPLAY *> theDisplay{nullptr};
std::atomic<EVENT_SINK *> theSink{nullptr};
} // namespace

void event_bindSink(const DISPLAY *display, EVENT_SINK *sink)
{
    if (!sink && theDisplay.load(std::memory_order_acquire) != display)
        return;
    theSink.store(nullptr, std::memory_order_release);
    theDisplay.store(sink ? display : nullptr, std::memory_order_release);
    theSink.store(display ? sink : nullptr, std::memory_order_release);
}

void event_post(const DISPLAY *display, const EVENT &event)
{
    if (!display)
        return;
    EVENT_SINK *sink = theSink.load(std::memory_order_acquire);
    if (sink && theDisplay.load(std::memory_order_acquire) == display)
        sink->postEvent(event);
}
