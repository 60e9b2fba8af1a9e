// The game clock: the turn counter and the speed phase of the current turn.
#pragma once

#include <cstdint>

extern int32_t glbGameMoves;
extern int32_t glbCurPhase;
extern const int glbPhaseOrder[5];

void spd_init();
void spd_inctime();
int spd_gettime();
int spd_getphase();
