// A running engine for each test, and a count of the levels alive in the process.
#pragma once

#include "engine/engine.h"
#include "fixtures/clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Levels alive in the process.
int liveMaps();

// Polls for up to the seconds given: the engine thread finishes its turn after answering.
bool eventually(const std::function<bool()> &condition, int seconds = 10);
// As eventually, but the condition must then hold for a tenth of a second: the engine thread
// publishes twice more after it answers, and is idle only once it waits for a command.
bool steadily(const std::function<bool()> &condition);

class EngineTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts a new level and waits for the engine's answer.
    void restart();
    void stopEngine() { engine.reset(); }
    // The clock of the game published with the last level; 0 before the first.
    int publishedTime() const;

    std::unique_ptr<ENGINE> engine;
    // The working directory of the test, removed at its end.
    std::string folder;
    // Frames drawn while waiting for an answer.
    static int frames;
    static const std::function<void()> countFrame;
};
