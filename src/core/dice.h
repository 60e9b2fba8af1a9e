// Dice: a number of dice of a number of sides plus a bonus, rolled or as an exact distribution.
#pragma once

#include "core/dpdf.h"

// A plain aggregate so that definition tables can write rows like {1, 6, 0}.
struct DICE {
    int myNumber;
    int mySides;
    int myBonus;

    // myBonus plus one roll per die; a die of fewer than 2 sides counts 1 without a draw.
    int roll() const;
    // The exact distribution of roll(); no draws.
    DPDF buildDPDF() const;
};
