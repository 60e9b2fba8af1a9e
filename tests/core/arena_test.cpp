// Tests of ARENA: objects of one block outlive its creator and one another, heap objects are
// deleted alike, and a deleted object's slot stays guarded while its block lives.
#include "core/arena.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
struct THING {
    static void *operator new(size_t size) { return ARENA::allocate(size, nullptr); }
    static void *operator new(size_t size, ARENA *arena) { return ARENA::allocate(size, arena); }
    static void operator delete(void *thing, size_t size) { ARENA::deallocate(thing, size); }
    static void operator delete(void *thing, ARENA *) { ARENA::deallocate(thing, sizeof(THING)); }

    explicit THING(int v) : value(v) {}
    int value;
    // Not a multiple of the slot header, so that slots must be rounded.
    char tail[13] = {};
};

bool aligned(const void *p)
{
    return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST(Arena, ObjectsOutliveTheCreatorAndOneAnotherInAnyOrder)
{
    ARENA *arena = ARENA::create(3 * ARENA::slotBytes(sizeof(THING)));
    THING *a = new (arena) THING(1);
    THING *b = new (arena) THING(2);
    THING *c = new (arena) THING(3);
    EXPECT_EQ(arena->bytesLeft(), 0u);
    for (THING *t : {a, b, c})
        EXPECT_TRUE(aligned(t));
    delete b;
    arena->release();
    EXPECT_EQ(a->value + c->value, 4);
    delete c;
    EXPECT_EQ(a->value, 1);
    // The last one takes the block with it; the leak checker of the sanitizer build sees it.
    delete a;

    THING *alone = new THING(7);
    EXPECT_TRUE(aligned(alone));
    EXPECT_EQ(alone->value, 7);
    delete alone;
    THING *none = nullptr;
    delete none;
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ArenaDeathTest, UseOfADeletedObjectIsCaughtWhileItsBlockLives)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ARENA *arena = ARENA::create(2 * ARENA::slotBytes(sizeof(THING)));
    THING *kept = new (arena) THING(1);
    THING *gone = new (arena) THING(2);
    delete gone;
    EXPECT_DEATH(
        {
            volatile int value = gone->value;
            (void)value;
        },
        "use-after-poison");
    delete kept;
    arena->release();
}
#endif
} // namespace
