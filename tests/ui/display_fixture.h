// A world view on the real console, with a clock the test sets, over a map built from strings.
#pragma once

#include "fixtures/console_fixture.h"
#include "fixtures/room_fixture.h"

#include "ui/display.h"
#include "world/event.h"

#include <ostream>

extern uint32_t theNow;

class DisplayTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    DISPLAY display{0, 0, 80, 40};
    MAP_HOLDER map;
};

CELLCOLOUR attrFore(ATTR_NAMES attr);
CELLCOLOUR attrBack(ATTR_NAMES attr);

// Remembered cells whose square the screen map around centre shows there too, and those it
// shows differently (cells the screen map leaves blank are not counted).
struct AGREEMENT {
    int agree = 0;
    int disagree = 0;
    bool operator==(const AGREEMENT &o) const { return agree == o.agree && disagree == o.disagree; }
};
std::ostream &operator<<(std::ostream &os, const AGREEMENT &a);
AGREEMENT memoryAgreement(const DISPLAY &display, const POS &centre);
int rememberedCells(const DISPLAY &display);
