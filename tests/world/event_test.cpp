// The sink registered to take the world's screen events.
#include "fixtures/event_recorder.h"

#include "world/event.h"

#include <gtest/gtest.h>

namespace
{

// Each recorder keeps what it was sent, so its size tells which posts arrived while it was the
// registered sink.
TEST(EventSink, TheLastRegisteredTakesTheEventsOfLevelsMadeForADisplay)
{
    static char a;
    // Only the address matters here: it stands for a display that is not null.
    const DISPLAY *display = reinterpret_cast<const DISPLAY *>(&a);
    EVENT_RECORDER one, two;
    EVENT event;

    event_post(display, event);
    event_registerSink(&one);
    event_post(display, event);
    // A level made for no display posts with null, and the count must stay at 1.
    event_post(nullptr, event);
    EXPECT_EQ(one.events.size(), 1u);

    event_registerSink(&two);
    event_post(display, event);
    EXPECT_EQ(one.events.size(), 1u);
    EXPECT_EQ(two.events.size(), 1u);

    event_registerSink(nullptr);
    event_post(display, event);
    EXPECT_EQ(two.events.size(), 1u);
}

} // namespace
