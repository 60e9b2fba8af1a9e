// ARENA: one block for the many small objects of a level copy, and the allocation that lets
// such an object and a heap one be deleted alike.
#pragma once

#include <cstddef>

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
    void release();

    // For a class's operator new and delete: from arena, or from the heap when it is null.
    static void *allocate(size_t size, ARENA *arena);
    static void deallocate(void *object, size_t size);

    size_t bytesLeft() const { return mySize - myUsed; }

  private:
    // Every object is preceded by the arena it came from (null for the heap), which keeps the
    // alignment that new gives.
    static constexpr size_t HEADER = alignof(std::max_align_t);
    static constexpr size_t roundUp(size_t size) { return (size + HEADER - 1) / HEADER * HEADER; }

    ARENA(size_t size) : mySize(size) {}
    ~ARENA() = default;
    void *take(size_t size);
    void letGo();

    size_t mySize;
    size_t myUsed = 0;
    // The creator and every live object. The objects of one level are created and deleted only
    // by the thread holding that level, so the count needs no atomics.
    size_t myHolders = 1;
};
