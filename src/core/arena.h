// ARENA: one block for the many small objects of a level copy, and the allocation that lets
// such an object and a heap one be deleted alike.
#pragma once

#include "core/assert.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORC_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORC_ARENA_ASAN 1
#endif
#endif

class ARENA
{
  public:
    // Bytes one object of size bytes takes in an arena.
    static constexpr size_t slotBytes(size_t size) { return HEADER + roundUp(size); }
    // Room for objects whose slotBytes add up to bytes; the caller holds it until release().
    static ARENA *create(size_t bytes);
    ARENA(const ARENA &) = delete;
    ARENA &operator=(const ARENA &) = delete;
    // The creator lets go; the block goes once every object in it has been deleted too.
    void release() { letGo(); }

    // For a class's operator new and delete: from arena, or from the heap when it is null.
    // Inline, as every list and every object of a level copy comes and goes through them.
    static void *allocate(size_t size, ARENA *arena)
    {
        char *slot = arena ? arena->take(size) : heapSlot(size);
        *reinterpret_cast<ARENA **>(slot) = arena;
        return slot + HEADER;
    }
    static void deallocate(void *object, size_t size)
    {
        if (!object)
            return;
        char *slot = static_cast<char *>(object) - HEADER;
        ARENA *arena = *reinterpret_cast<ARENA **>(slot);
        if (!arena) {
            std::free(slot);
            return;
        }
        poison(slot, slotBytes(size));
        arena->letGo();
    }

    size_t bytesLeft() const { return mySize - myUsed; }

  private:
    // Every object is preceded by the arena it came from (null for the heap), which keeps the
    // alignment that new gives.
    static constexpr size_t HEADER = alignof(std::max_align_t);
    static constexpr size_t roundUp(size_t size) { return (size + HEADER - 1) / HEADER * HEADER; }
    // The arena's own record, before the first slot.
    static constexpr size_t recordBytes();

    ARENA(size_t size) : mySize(size) {}
    ~ARENA() = default;

    static char *heapSlot(size_t size)
    {
        void *slot = std::malloc(HEADER + size);
        if (!slot)
            throw std::bad_alloc();
        return static_cast<char *>(slot);
    }
    char *take(size_t size);
    void letGo()
    {
        ORC_ASSERT(myHolders > 0);
        if (!--myHolders)
            destroy();
    }
    void destroy();
#if defined(ORC_ARENA_ASAN)
    // A deleted object's slot stays inside a live block; poisoning it keeps use after delete loud.
    static void poison(void *slot, size_t bytes);
#else
    static void poison(void *, size_t) {}
#endif

    size_t mySize;
    size_t myUsed = 0;
    // The creator and every live object. The objects of one level are created and deleted only
    // by the thread holding that level, so the count needs no atomics.
    size_t myHolders = 1;
};

constexpr size_t ARENA::recordBytes()
{
    return roundUp(sizeof(ARENA));
}

inline char *ARENA::take(size_t size)
{
    size_t bytes = slotBytes(size);
    ORC_ASSERT(bytes <= bytesLeft());
    char *slot = reinterpret_cast<char *>(this) + recordBytes() + myUsed;
    myUsed += bytes;
    myHolders++;
    return slot;
}
