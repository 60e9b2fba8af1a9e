// Random numbers: MT19937 seeding and twist, and the game operations that loop or use tables.
#include "core/rand.h"

#include "core/assert.h"

#include <climits>
#include <memory>

namespace
{

// Keeps 624 state words per thread, which rand_twist() renews in bulk once the draws in the header
// have used them up. The game operations build on those draws, and the direction functions map
// between steps, angles and names through small tables.
constexpr int N = 624;
constexpr int M = 397;
constexpr uint32_t MATRIX_A = 0x9908b0dfu;
constexpr uint32_t UPPER_MASK = 0x80000000u;
constexpr uint32_t LOWER_MASK = 0x7fffffffu;

// Owns the thread's state words. Freeing them when the thread ends keeps ended threads from
// leaking; the pointer is cleared so that nothing reads the freed words.
struct STATE_OWNER {
    std::unique_ptr<uint32_t[]> myWords;
    ~STATE_OWNER()
    {
        rand_mt = nullptr;
        rand_mti = N + 1;
    }
};
thread_local STATE_OWNER theStateOwner;

uint32_t *stateWords()
{
    if (!rand_mt) {
        theStateOwner.myWords = std::make_unique<uint32_t[]>(N);
        rand_mt = theStateOwner.myWords.get();
    }
    return rand_mt;
}

// Joins the top bit of one word to the low 31 bits of the next; the matrix is applied only when
// the joined word is odd.
inline uint32_t twistWord(uint32_t upper, uint32_t lower, uint32_t far)
{
    uint32_t y = (upper & UPPER_MASK) | (lower & LOWER_MASK);
    return far ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
}

const int theFourWay[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
// Indexed by angle, in the same order as glb_dirnames; theAngleOf is the inverse, so the three
// must change together.
const int theCompass[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// Angle of (dx, dy), indexed [dy + 1][dx + 1]; -1 for (0, 0).
const int theAngleOf[3][3] = {{5, 6, 7}, {4, -1, 0}, {3, 2, 1}};

} // namespace

const char *const glb_dirnames[8] = {"East", "Southeast", "South", "Southwest",
                                     "West", "Northwest", "North", "Northeast"};

void init_genrand(uint32_t s)
{
    uint32_t *mt = stateWords();
    mt[0] = s;
    for (int i = 1; i < N; i++)
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
    // Marks all words as used, so the next draw twists first instead of returning raw seed words.
    rand_mti = N;
}

// key_length must be at least 1, as init_key[0] is read before j is checked. The larger of 624 and
// key_length sets the number of steps, so every key word is mixed in and a short key repeats.
void init_by_array(const uint32_t *init_key, int key_length)
{
    init_genrand(19650218u);
    uint32_t *mt = rand_mt;
    int i = 1, j = 0;
    for (int k = N > key_length ? N : key_length; k; k--) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + init_key[j] + uint32_t(j);
        i++;
        j++;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
        if (j >= key_length)
            j = 0;
    }
    for (int k = N - 1; k; k--) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
        i++;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
    }
    // Guarantees a nonzero state: all-zero words would twist to zeros forever.
    mt[0] = 0x80000000u;
}

void rand_twist()
{
    if (rand_mti == N + 1)
        init_genrand(5489u);
    uint32_t *mt = rand_mt;
    int k = 0;
    // Works in place. The first 227 words read ahead to old words (word 0 uses word 397); from
    // word 227 on, k + (M - N) reaches back to words already renewed, starting with word 0.
    for (; k < N - M; k++)
        mt[k] = twistWord(mt[k], mt[k + 1], mt[k + M]);
    for (; k < N - 1; k++)
        mt[k] = twistWord(mt[k], mt[k + 1], mt[k + (M - N)]);
    mt[N - 1] = twistWord(mt[N - 1], mt[0], mt[M - 1]);
    rand_mti = 0;
}

void rand_setseed(long seed)
{
    init_genrand(uint32_t(seed));
}

long rand_getseed()
{
    long seed = genrand_int31();
    rand_setseed(seed);
    return seed;
}

// A negative num shifts the range: -6 rolls 1..6 and adds 5, giving 6..11. A negative bias mirrors
// the highest roll, so with num 6 a best of 5 becomes 2. For -1, 0 and 1 there is no draw.
int rand_roll(int num, int bias)
{
    // Both are negated below.
    ORC_ASSERT(num != INT_MIN && bias != INT_MIN);
    if (num >= -1 && num <= 1)
        return num;
    if (num < -1)
        return rand_roll(-num, bias) + (-num - 1);
    if (bias < 0)
        return num + 1 - rand_roll(num, -bias);
    int best = 0;
    for (int i = 0; i <= bias; i++) {
        int r = 1 + genrand_int31() % num;
        if (r > best)
            best = r;
    }
    return best;
}

// Fisher-Yates from the end: n - 1 draws, none when n < 2.
template <typename T> static void shuffle(T *array, int n)
{
    for (int k = n; k >= 2; k--) {
        int j = genrand_int31() % k;
        T t = array[k - 1];
        array[k - 1] = array[j];
        array[j] = t;
    }
}

void rand_shuffle(int *array, int n)
{
    shuffle(array, n);
}
void rand_shuffle(unsigned char *array, int n)
{
    shuffle(array, n);
}

const char *rand_string(const char **list)
{
    int count = 0;
    while (list[count])
        count++;
    if (count == 0)
        return nullptr;
    return list[rand_choice(count)];
}

// Each step can be undone modulo 2^32, so distinct keys give distinct hashes.
uint32_t rand_wanginthash(uint32_t key)
{
    key += ~(key << 16);
    key ^= key >> 5;
    key += key << 3;
    key ^= key >> 13;
    key += ~(key << 9);
    key ^= key >> 17;
    return key;
}

void rand_direction(int &dx, int &dy)
{
    if (genrand_int31() & 1) {
        dx = rand_sign();
        dy = 0;
    } else {
        dx = 0;
        dy = rand_sign();
    }
}

void rand_getdirection(int dir, int &dx, int &dy)
{
    dx = theFourWay[dir & 3][0];
    dy = theFourWay[dir & 3][1];
}

void rand_angletodir(int angle, int &dx, int &dy)
{
    dx = theCompass[angle & 7][0];
    dy = theCompass[angle & 7][1];
}

int rand_dirtoangle(int dx, int dy)
{
    // (0, -1) reads theAngleOf[0][1], which is 6, north. (0, 0) is excluded here, so the table's
    // -1 is never returned.
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx || dy))
        return theAngleOf[dy + 1][dx + 1];
    return genrand_int31() & 7;
}

const char *rand_dirtoname(int dx, int dy)
{
    return glb_dirnames[rand_dirtoangle(dx, dy)];
}

const char *rand_angletoname(int angle)
{
    return glb_dirnames[angle & 7];
}
