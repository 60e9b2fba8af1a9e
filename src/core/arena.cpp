// ARENA: the block and its release.
#include "core/arena.h"

#if defined(ORC_ARENA_ASAN)
#include <sanitizer/asan_interface.h>
#endif

// bytes counts the slots only; the arena's record is added in front and built at the block's
// start, so destroy() can free this.
ARENA *ARENA::create(size_t bytes)
{
    void *block = std::malloc(recordBytes() + bytes);
    if (!block)
        throw std::bad_alloc();
    return new (block) ARENA(bytes);
}

void ARENA::destroy()
{
#if defined(ORC_ARENA_ASAN)
    // Slots of deleted objects are still poisoned.
    ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<char *>(this) + recordBytes(), mySize);
#endif
    this->~ARENA();
    std::free(this);
}

#if defined(ORC_ARENA_ASAN)
void ARENA::poison(void *slot, size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(slot, bytes);
}
#endif
