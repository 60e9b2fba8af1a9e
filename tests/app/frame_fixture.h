// The interface of the program on the real console, with an engine, for tests of whole frames.
#pragma once

#include "app/interface.h"
#include "engine/engine.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

class FrameTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new level of depth 1, the frames drawn while it is built.
    void startLevel();

    std::unique_ptr<DISPLAY> display;
    std::unique_ptr<PANEL> messages, popUp, jacob, weaponInfo;
    std::unique_ptr<CHOOSER> chooser;
    std::unique_ptr<ENGINE> engine;
};

struct RGB {
    uint8_t r, g, b;
    bool operator==(const RGB &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &os, const RGB &c);
RGB cellBack(int x, int y);
std::string cellText(int x, int y, int n);
// A key press as SDL2 delivers it, from any thread.
void pushLetter(char c);
