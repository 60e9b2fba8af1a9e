// The save file's byte writer and checked reader.
#include "world/save_bytes.h"

#include <cstring>

// Turns values into little-endian bytes and back: 258 is stored as 2, 1, 0, 0. Each read passes
// through take, which refuses once a failure is recorded or too few bytes remain.
void SAVE_WRITER::int32(int32_t value)
{
    uint32_t u = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        myBytes.push_back(char((u >> shift) & 0xFF));
}

// Only the pointer is kept, so the text has to outlive the reader.
bool SAVE_READER::fail(const char *why)
{
    if (!myWhy)
        myWhy = why;
    return false;
}

// Checks without moving myAt; the caller advances it after reading.
bool SAVE_READER::take(size_t n)
{
    if (myWhy)
        return false;
    if (remaining() < n)
        return fail("it ends early");
    return true;
}

int32_t SAVE_READER::int32()
{
    if (!take(4))
        return 0;
    uint32_t u = 0;
    for (int i = 0; i < 4; i++)
        u |= uint32_t(myData[myAt + size_t(i)]) << (8 * i);
    myAt += 4;
    return int32_t(u);
}

uint8_t SAVE_READER::byte()
{
    if (!take(1))
        return 0;
    return myData[myAt++];
}

void SAVE_READER::bytes(uint8_t *out, size_t n)
{
    if (!take(n)) {
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, myData + myAt, n);
    myAt += n;
}

int32_t SAVE_READER::range(int32_t lo, int32_t hi, const char *what)
{
    int32_t value = int32();
    if (!ok())
        return 0;
    if (value < lo || value > hi) {
        fail(what);
        return 0;
    }
    return value;
}

int32_t SAVE_READER::count(size_t minBytes, const char *what)
{
    int32_t n = int32();
    if (!ok())
        return 0;
    // Dividing avoids an overflowing product: 100 bytes left at 32 each allow 3 records. A
    // minBytes of 0 lifts this limit.
    if (n < 0 || (minBytes && size_t(n) > remaining() / minBytes)) {
        fail(what);
        return 0;
    }
    return n;
}
