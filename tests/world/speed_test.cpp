// The game clock: turn counter and speed phases.
#include "world/game_state.h"

#include <gtest/gtest.h>

// Pins the game clock's starting values and its five-turn phase cycle, resetting glb_game() in
// each test because the clock is shared state.
TEST(Clock, StartsAtTurnOneInPhaseZero)
{
    // Moves the clock on so the reset has something to undo.
    spd_inctime();
    glb_game() = GAME_STATE();
    EXPECT_EQ(spd_gettime(), 1);
    EXPECT_EQ(spd_getphase(), 0);
}

TEST(Clock, PhasesOfTheFirstTenTurns)
{
    const int phases[10] = {0, 2, 3, 0, 1, 0, 2, 3, 0, 1};
    glb_game() = GAME_STATE();
    for (int turn = 1; turn <= 10; turn++) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(spd_gettime(), turn);
        EXPECT_EQ(spd_getphase(), phases[turn - 1]);
        spd_inctime();
    }
}
