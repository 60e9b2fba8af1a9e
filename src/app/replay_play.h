// A recorded game played again in the window: its steps through the play loop's frame, in a
// game folder of its own so that the player's saved game is never read or written.
#pragma once

#include "engine/replay.h"

#include <cstddef>

struct COMMAND_LINE;

struct REPLAY_PACE {
    // Between two steps; Tab switches between this and one step a frame.
    int stepMs = 100;
    // How long a pop-up the replayed steps bring up stays; a key puts it away sooner.
    int popupMs = 1500;
};

struct REPLAY_RESULT {
    size_t played = 0;
    bool windowClosed = false;
};

// After startUp has queued the first restart: sends each step once the engine is idle after the
// one before, and takes the engine's answers as the play loop does, but opens no shop (the
// replay holds the shop's commands) and waits for no key. Space pauses, Tab changes the pace,
// Escape stops. Returns once the last step is carried out, or stopped, or the window closed.
REPLAY_RESULT playReplay(const REPLAY &replay, const REPLAY_PACE &pace);

// The whole program for --replay: reads the file (a bad one gives one line on standard error
// and 2, with nothing written), plays it, then lets the player go on from where it ended.
int runReplayedGame(COMMAND_LINE options);
