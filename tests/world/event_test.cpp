// The binding of the one display the world posts to and the sink that takes its events.
#include "fixtures/event_recorder.h"

#include "world/event.h"

#include <gtest/gtest.h>

namespace
{

// Posts events to two displays to see which sink receives them. A new binding replaces the old
// one, and events for a display that is not bound, or for null, are dropped.
TEST(EventBinding, OneDisplayAtATimeAndUnbindingAnotherLeavesIt)
{
    static char a, b;
    const DISPLAY *first = reinterpret_cast<const DISPLAY *>(&a);
    const DISPLAY *second = reinterpret_cast<const DISPLAY *>(&b);
    EVENT_RECORDER one, two;
    EVENT event;

    event_bindSink(first, &one);
    event_post(first, event);
    event_post(second, event);
    event_post(nullptr, event);
    EXPECT_EQ(one.events.size(), 1u);

    event_bindSink(second, &two);
    event_post(first, event);
    event_post(second, event);
    EXPECT_EQ(one.events.size(), 1u);
    EXPECT_EQ(two.events.size(), 1u);

    // The first display is no longer bound, so this must leave the second one's sink in place.
    event_bindSink(first, nullptr);
    event_post(second, event);
    EXPECT_EQ(two.events.size(), 2u);

    event_bindSink(second, nullptr);
    event_post(second, event);
    EXPECT_EQ(two.events.size(), 2u);
}

} // namespace
