// The scrambling of the two ending files: each byte XOR the generator's next byte, from a fixed
// seed shared by the build's scrambler and the game's decoder.
#pragma once

#include <cstdio>
#include <string>

constexpr long SCRAMBLE_SEED = 0x4F52430AL;

// Seeds this thread's generator. A byte of 128 or more, or a zero byte, cannot come back
// through the decoder: false then, and nothing is written to out.
bool scramble_encode(const std::string &plain, std::string &out);
// Seeds this thread's generator and decodes in to out byte by byte until the end of in or a
// read error; bytes that decode to 0 are left out. False when a write to out failed.
bool scramble_decode(FILE *in, FILE *out);
