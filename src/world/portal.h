// PORTAL: a one-way link from a square of a room to a square of another (or the same) room.
#pragma once

#include "world/pos.h"

struct PORTAL {
    // Entering this square uses the portal; its angle is always 0.
    POS mySrc;
    // Where the walker lands; its angle is the turn added to the walker's angle.
    POS myDst;
};
