// The game clock: the turn counter and the speed phase of the current turn.
#include "engine/speed.h"

int32_t glbGameMoves = 1;
int32_t glbCurPhase = 0;
const int glbPhaseOrder[5] = {1, 0, 2, 3, 0};

void spd_init()
{
    glbGameMoves = 1;
    glbCurPhase = 0;
}

void spd_inctime()
{
    glbGameMoves++;
    glbCurPhase = glbPhaseOrder[glbGameMoves % 5];
}

int spd_gettime()
{
    return glbGameMoves;
}

int spd_getphase()
{
    return glbCurPhase;
}
