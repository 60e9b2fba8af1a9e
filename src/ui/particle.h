// PARTICLE: one coin of a falling pile.
#pragma once

// y grows downward, z only orders coins, velocities in cells per second.
struct PARTICLE {
    float x = 0, y = 0, z = 0;
    float dx = 0, dy = 0, dz = 0;
    int state = 0;
    int id = 0;
};
enum PARTICLE_STATE { PARTICLE_FALLING = 1, PARTICLE_SETTLED = 2 };
