// The binding of opaque display pointers to the sinks that take their screen events.
#include "world/event.h"

#include <mutex>
#include <utility>
#include <vector>

namespace
{
std::mutex theSinkLock;
std::vector<std::pair<const DISPLAY *, EVENT_SINK *>> theSinks;
} // namespace

void event_bindSink(const DISPLAY *display, EVENT_SINK *sink)
{
    std::lock_guard<std::mutex> guard(theSinkLock);
    for (auto it = theSinks.begin(); it != theSinks.end(); ++it) {
        if (it->first == display) {
            theSinks.erase(it);
            break;
        }
    }
    if (display && sink)
        theSinks.emplace_back(display, sink);
}

void event_post(const DISPLAY *display, const EVENT &event)
{
    if (!display)
        return;
    EVENT_SINK *sink = nullptr;
    {
        std::lock_guard<std::mutex> guard(theSinkLock);
        for (const auto &entry : theSinks)
            if (entry.first == display)
                sink = entry.second;
    }
    if (sink)
        sink->postEvent(event);
}
