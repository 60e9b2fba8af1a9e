// Counts the levels alive in the test process by watching every allocation of a MAP's size.
#include "engine_fixture.h"

#include "world/map.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace
{

// Addresses of live allocations of sizeof(MAP) bytes, in a small table that never allocates:
// only a few levels are ever alive, and every delete scans it.
const int TABLE_SIZE = 64;
std::atomic<void *> theMapAllocations[TABLE_SIZE];
std::mutex theTableLock;

void noteAllocation(void *ptr)
{
    std::lock_guard<std::mutex> hold(theTableLock);
    for (std::atomic<void *> &slot : theMapAllocations) {
        if (!slot.load()) {
            slot.store(ptr);
            return;
        }
    }
    std::abort();
}

void noteRelease(void *ptr)
{
    for (std::atomic<void *> &slot : theMapAllocations) {
        void *expected = ptr;
        if (slot.load(std::memory_order_relaxed) == ptr &&
            slot.compare_exchange_strong(expected, nullptr))
            return;
    }
}

} // namespace

void *operator new(std::size_t size)
{
    void *ptr = std::malloc(size ? size : 1);
    if (!ptr)
        throw std::bad_alloc();
    if (size == sizeof(MAP))
        noteAllocation(ptr);
    return ptr;
}

void operator delete(void *ptr) noexcept
{
    if (ptr)
        noteRelease(ptr);
    std::free(ptr);
}

void operator delete(void *ptr, std::size_t) noexcept
{
    if (ptr)
        noteRelease(ptr);
    std::free(ptr);
}

int liveMaps()
{
    int count = 0;
    for (const std::atomic<void *> &slot : theMapAllocations)
        count += slot.load() != nullptr;
    return count;
}
