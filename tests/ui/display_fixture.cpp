// The world view fixture: the console, the test clock and the event sink of the test's map.
#include "display_fixture.h"

#include "world/scrpos.h"

// Readies a blank console and a view whose clock reads theNow, so time passes for the view only
// when a test moves it. The view is also the registered event sink, and teardown unregisters it
// because it is a member that dies with the fixture. The other helpers give attribute colours as
// console cells and measure the view's memory against a screen map.
uint32_t theNow = 0;

namespace
{
uint32_t testClock()
{
    return theNow;
}
} // namespace

void DisplayTest::SetUp()
{
    test_openConsole();
    fillConsole(' ');
    theNow = 5000;
    display.setClock(testClock);
    map->setDisplay(&display);
    event_registerSink(&display);
}

void DisplayTest::TearDown()
{
    event_registerSink(nullptr);
}

CELLCOLOUR attrFore(ATTR_NAMES attr)
{
    const uint8_t *c = glb_attrdefs[attr].fg;
    return {c[0], c[1], c[2]};
}

CELLCOLOUR attrBack(ATTR_NAMES attr)
{
    const uint8_t *c = glb_attrdefs[attr].bg;
    return {c[0], c[1], c[2]};
}

std::ostream &operator<<(std::ostream &os, const AGREEMENT &a)
{
    return os << "{agree " << a.agree << ", disagree " << a.disagree << "}";
}

AGREEMENT memoryAgreement(const DISPLAY &display, const POS &centre)
{
    // An 80 by 40 view gives half sizes 40 and 20, so cell (40, 20) looks up offset (0, 0), the
    // centre itself.
    SCRPOS view(centre, (display.getWidth() + 1) / 2, (display.getHeight() + 1) / 2);
    AGREEMENT result;
    for (int y = 0; y < display.getHeight(); y++) {
        for (int x = 0; x < display.getWidth(); x++) {
            POS remembered = display.recallPos(x, y);
            POS shown = view.lookup(x - display.getWidth() / 2, y - display.getHeight() / 2);
            if (remembered.roomId() < 0 || !shown.valid())
                continue;
            (remembered == shown ? result.agree : result.disagree)++;
        }
    }
    return result;
}

int rememberedCells(const DISPLAY &display)
{
    int n = 0;
    for (int y = 0; y < display.getHeight(); y++)
        for (int x = 0; x < display.getWidth(); x++)
            n += display.recall(x, y) != ' ' || display.recallPos(x, y).roomId() >= 0;
    return n;
}
