// The interface of the program on the real console, with an engine, for tests of whole frames.
#pragma once

#include "fixtures/console_fixture.h"

#include "app/interface.h"
#include "engine/engine.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/firefly.h"
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class FrameTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new level of depth 1, the frames drawn while it is built; on return the engine is idle
    // and the level drawn.
    void startLevel();
    // Draws frames until done() holds, for at most 5 seconds; false when it never did.
    bool drawUntil(const std::function<bool()> &done);

    std::unique_ptr<DISPLAY> display;
    std::unique_ptr<PANEL> messages, popUp, jacob, weaponInfo;
    std::unique_ptr<CHOOSER> chooser;
    std::unique_ptr<ENGINE> engine;
    std::unique_ptr<FIREFLY> healthFire, manaFire, coinStack;
    // The test's working directory, removed at its end.
    std::string folder;
};

// The same with the game's messages going to the message panel, as the program sends them.
class MessagesFrameTest : public FrameTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // The panel shows text; it wraps its lines, so words are compared with single spaces
    // between them.
    static bool messagesShow(const std::string &text);
};
