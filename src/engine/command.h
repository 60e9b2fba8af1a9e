// COMMAND: one player action sent from the interface to the engine, and the action codes.
#pragma once

#include <cstdint>

// The numbers are fixed; the gaps are codes no longer used. An action that may be sent has its
// line in command_rules.cpp, which says what its arguments may be; the engine refuses any other.
enum ACTION_NAMES {
    ACTION_NONE = 0,
    ACTION_RESTART = 1,
    ACTION_BUMP = 2,
    ACTION_FIRE = 3,
    ACTION_ROTATE = 4,
    ACTION_DROP = 6,
    ACTION_BREAK = 7,
    ACTION_QUAFF = 9,
    ACTION_EAT = 10,
    ACTION_MEDITATE = 12,
    ACTION_SEARCH = 13,
    ACTION_WAIT = 14,
    ACTION_EXAMINE = 15,
    ACTION_SAVE = 16,
    ACTION_CAST = 18,
    ACTION_SHOP = 19,
    ACTION_THROW = 20,
    ACTION_WEAR = 21,
    // Runs of many turns, each stopped by any command that follows (engine/run.h).
    ACTION_EXPLORE = 22,
    // To the square myDX (room), myDY (column), myDZ (row), one the avatar has seen.
    ACTION_TRAVEL = 23,
    ACTION_TRAVEL_VILLAGE = 24,
    ACTION_REST = 25,
    // Ends a run and does nothing else.
    ACTION_STOP = 26,
    NUM_ACTIONS = 27
};

struct COMMAND {
    int32_t myAction = ACTION_NONE;
    int32_t myDX = 0;
    int32_t myDY = 0;
    int32_t myDZ = 0;
};
