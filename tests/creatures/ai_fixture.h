// AI tests: the walking fixture, with the clock at an ordinary phase and the creature counts of
// the avatar's view set by the test.
#pragma once

#include "walk_fixture.h"

#include "engine/speed.h"

class AiTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        spd_init();
        clearSeenCounts();
    }
    void TearDown() override
    {
        clearSeenCounts();
        WalkTest::TearDown();
    }

    static void clearSeenCounts()
    {
        for (int &count : glbMobsInFOV)
            count = 0;
    }
    static int stepsBetween(const MOB *a, const MOB *b) { return a->getPos().dist(b->getPos()); }
};
