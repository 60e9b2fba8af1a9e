// Dice rolls and their exact distributions.
#include "core/dice.h"

#include "core/rand.h"

int DICE::roll() const
{
    return rand_dice(myNumber, mySides, myBonus);
}

DPDF DICE::buildDPDF() const
{
    DPDF dist(0);
    dist += myBonus;
    for (int i = 0; i < myNumber; i++)
        dist += DPDF(1, mySides);
    return dist;
}
