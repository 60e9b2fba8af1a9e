// Scrambling and decoding of the ending files.
#include "core/scramble.h"

#include "core/rand.h"

// XORs text with generator output; the same seed and one draw per byte keep both directions in
// step. Encoding checks the whole text before it seeds or clears anything.
bool scramble_encode(const std::string &plain, std::string &out)
{
    for (unsigned char c : plain)
        if (c == 0 || c >= 128)
            return false;
    rand_setseed(SCRAMBLE_SEED);
    out.clear();
    for (unsigned char c : plain)
        out.push_back(char(c ^ rand_choice(256)));
    return true;
}

bool scramble_decode(FILE *in, FILE *out)
{
    rand_setseed(SCRAMBLE_SEED);
    int b;
    while ((b = std::fgetc(in)) != EOF) {
        int c = (b ^ rand_choice(256)) & 127;
        // A zero is dropped after its draw, so later bytes still meet their own key byte.
        if (c && std::fputc(c, out) == EOF)
            return false;
    }
    return true;
}
