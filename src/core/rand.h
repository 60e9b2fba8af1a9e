// Random numbers: a per-thread MT19937 (reference mt19937ar), game draws and directions.
#pragma once

#include <cstdint>

// The calling thread's generator. mt stays null until the first seeding; rand_mti == 625 means
// never seeded, 624 means the words are used up.
inline thread_local uint32_t *rand_mt = nullptr;
inline thread_local int rand_mti = 625;

// Seeds with 5489 when never seeded, then regenerates all 624 words and rewinds rand_mti.
void rand_twist();

void init_genrand(uint32_t s);
void init_by_array(const uint32_t *init_key, int key_length);

inline uint32_t genrand_int32()
{
    if (rand_mti >= 624)
        rand_twist();
    uint32_t y = rand_mt[rand_mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

inline int32_t genrand_int31()
{
    return static_cast<int32_t>(genrand_int32() >> 1);
}
inline int32_t genrandom()
{
    return genrand_int31();
}
// [0, 1]
inline double genrand_real1()
{
    return genrand_int32() * (1.0 / 4294967295.0);
}
// [0, 1)
inline double genrand_real2()
{
    return genrand_int32() * (1.0 / 4294967296.0);
}
// (0, 1)
inline double genrand_real3()
{
    return (double(genrand_int32()) + 0.5) * (1.0 / 4294967296.0);
}
// [0, 1) with 53 bits.
inline double genrand_res53()
{
    uint32_t a = genrand_int32() >> 5;
    uint32_t b = genrand_int32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

// Every operation below makes exactly the draws it documents: a fixed seed must replay a game.
// A draw is one 31-bit output.

void rand_setseed(long seed);
// One draw, which becomes the new seed and is returned.
long rand_getseed();

// 0..n-1; no draw when n < 2.
inline int rand_choice(int n)
{
    if (n < 2)
        return 0;
    return genrand_int31() % n;
}

// a..b inclusive, either order; no draw when a == b.
inline int rand_range(int a, int b)
{
    if (b < a) {
        int t = a;
        a = b;
        b = t;
    }
    int64_t span = int64_t(b) - a + 1;
    if (span <= 1)
        return a;
    return int(a + genrand_int31() % span);
}

// One draw even for 0 and 100.
inline bool rand_chance(int percent)
{
    return genrand_int31() % 100 < percent;
}

inline int rand_sign()
{
    return (genrand_int31() & 1) ? 1 : -1;
}

inline double rand_double()
{
    return genrand_res53();
}

inline int rand_dice(int number, int sides, int bonus)
{
    int total = bonus;
    for (int i = 0; i < number; i++)
        total += sides < 2 ? 1 : 1 + genrand_int31() % sides;
    return total;
}

// A die of num faces; bias > 0 keeps the highest of bias + 1 rolls, bias < 0 the lowest.
int rand_roll(int num, int bias);

void rand_shuffle(int *array, int n);
void rand_shuffle(unsigned char *array, int n);

// From a null-terminated list; null when empty, no draw when it holds one entry.
const char *rand_string(const char **list);

uint32_t rand_wanginthash(uint32_t key);

// Directions. Angles 0..7 run clockwise from east (y grows south); four-way codes 0..3 are
// south, east, north, west.
extern const char *const glb_dirnames[8];

// An orthogonal unit step: two draws.
void rand_direction(int &dx, int &dy);
void rand_getdirection(int dir, int &dx, int &dy);
void rand_angletodir(int angle, int &dx, int &dy);
// The angle of a unit step; a random angle (one draw) for any other pair.
int rand_dirtoangle(int dx, int dy);
const char *rand_dirtoname(int dx, int dy);
const char *rand_angletoname(int angle);
