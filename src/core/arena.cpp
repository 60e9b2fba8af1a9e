// ARENA: the block, its slots and the count of what still lives in it.
#include "core/arena.h"

#include "core/assert.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORC_ASAN 1
#endif
#endif

#if defined(ORC_ASAN)
#include <sanitizer/asan_interface.h>
// A deleted object's slot stays inside a live block; poisoning it keeps use after delete loud.
#define ORC_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ORC_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ORC_POISON(p, n) ((void)(p), (void)(n))
#define ORC_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace
{
constexpr size_t RECORD = (sizeof(ARENA) + alignof(std::max_align_t) - 1) /
                          alignof(std::max_align_t) * alignof(std::max_align_t);

char *slotsOf(ARENA *arena)
{
    return reinterpret_cast<char *>(arena) + RECORD;
}
} // namespace

ARENA *ARENA::create(size_t bytes)
{
    void *block = std::malloc(RECORD + bytes);
    if (!block)
        throw std::bad_alloc();
    return new (block) ARENA(bytes);
}

void ARENA::release()
{
    letGo();
}

void *ARENA::take(size_t size)
{
    size_t bytes = slotBytes(size);
    ORC_ASSERT(bytes <= bytesLeft());
    char *slot = slotsOf(this) + myUsed;
    myUsed += bytes;
    myHolders++;
    return slot;
}

void ARENA::letGo()
{
    ORC_ASSERT(myHolders > 0);
    if (--myHolders)
        return;
    ORC_UNPOISON(slotsOf(this), mySize);
    this->~ARENA();
    std::free(this);
}

void *ARENA::allocate(size_t size, ARENA *arena)
{
    char *slot;
    if (arena) {
        slot = static_cast<char *>(arena->take(size));
    } else {
        slot = static_cast<char *>(std::malloc(HEADER + size));
        if (!slot)
            throw std::bad_alloc();
    }
    *reinterpret_cast<ARENA **>(slot) = arena;
    return slot + HEADER;
}

void ARENA::deallocate(void *object, size_t size)
{
    if (!object)
        return;
    char *slot = static_cast<char *>(object) - HEADER;
    ARENA *arena = *reinterpret_cast<ARENA **>(slot);
    if (!arena) {
        std::free(slot);
        return;
    }
    ORC_POISON(slot, slotBytes(size));
    arena->letGo();
}
