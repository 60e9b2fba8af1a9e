// Tests of PTRLIST: growth, removal from the front and middle, copying, sorting, bounds.
#include "core/buf.h"
#include "core/ptrlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks PTRLIST, an array list that can drop entries from its front without moving the others.
// Lists are filled by append, changed, and read back by index through valuesOf, where index 0 is
// the first live entry whatever was removed before it. Entries of type BUF show whether a removed
// or replaced slot really lets go of what it held. The arena tests follow a list that lives in a
// block until it grows, and the last test covers the bounds.
PTRLIST<int> listOf(const std::vector<int> &values)
{
    PTRLIST<int> list;
    for (int v : values)
        list.append(v);
    return list;
}

std::vector<int> valuesOf(const PTRLIST<int> &list)
{
    std::vector<int> values;
    for (int i = 0; i < list.entries(); i++)
        values.push_back(list(i));
    return values;
}

TEST(PtrList, GrowsTo10Then30Then70)
{
    PTRLIST<int> list;
    EXPECT_EQ(list.capacity(), 0);
    struct Step {
        int entries;
        int capacity;
    };
    // A full list grows to twice its capacity plus 10: 0, 10, 30, 70, 150. The steps stop on both
    // sides of a limit, at 10 and 11 and at 30 and 31.
    const Step steps[] = {{1, 10}, {10, 10}, {11, 30}, {30, 30}, {31, 70}, {71, 150}};
    int next = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.entries);
        while (list.entries() < s.entries)
            list.append(next++);
        EXPECT_EQ(list.capacity(), s.capacity);
    }
    for (int i = 0; i < list.entries(); i++)
        ASSERT_EQ(list(i), i);
}

TEST(PtrList, RemoveFirst)
{
    PTRLIST<int> list = listOf({1, 2, 3, 4, 5});
    EXPECT_EQ(list.removeFirst(), 1);
    EXPECT_EQ(list.removeFirst(), 2);
    EXPECT_EQ(list.removeFirst(), 3);
    EXPECT_EQ(list(0), 4);
    EXPECT_EQ(list.entries(), 2);
    EXPECT_EQ(list.removeFirst(), 4);
    EXPECT_EQ(list.removeFirst(), 5);
    // Removing from an empty list is allowed and gives the entry type's empty value: 0, a null
    // pointer or a null BUF.
    EXPECT_EQ(list.removeFirst(), 0);
    EXPECT_EQ(list.entries(), 0);

    PTRLIST<int *> pointers;
    EXPECT_EQ(pointers.removeFirst(), nullptr);
    PTRLIST<BUF> texts;
    EXPECT_EQ(texts.removeFirst().buffer(), nullptr);
}

// The room freed at the front is taken back when the list grows, without losing order.
TEST(PtrList, GrowthAfterRemoveFirstKeepsOrder)
{
    PTRLIST<int> list = listOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    list.removeFirst();
    list.removeFirst();
    list.removeFirst();
    // Seven entries are live, but the last slot is taken, so this append grows the storage from 10
    // to 30 and must copy from the first live entry on.
    list.append(10);
    EXPECT_EQ(list.capacity(), 30);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(PtrList, SetRemoveAtAndClear)
{
    PTRLIST<int> list = listOf({1, 2, 3, 4});
    list.set(1, 20);
    list(2) = 30;
    // Later entries close the gap, so every index after the removed one goes down by 1.
    list.removeAt(0);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{20, 30, 4}));
    list.removeAt(2);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{20, 30}));

    PTRLIST<int> one = listOf({7});
    one.removeAt(0);
    EXPECT_EQ(one.entries(), 0);

    list.clear();
    EXPECT_EQ(list.entries(), 0);
    // Clearing drops the entries but keeps the storage for reuse.
    EXPECT_EQ(list.capacity(), 10);
    list.append(5);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{5}));
}

TEST(PtrList, CopyHasExactlyTheEntries)
{
    PTRLIST<int> source = listOf({1, 2, 3, 4, 5});
    source.removeFirst();
    PTRLIST<int> copy;
    copy = source;
    // The copy is sized for the 4 live entries, not for the source's capacity of 10 or its removed
    // front slot.
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{2, 3, 4, 5}));
    copy.set(0, 99);
    EXPECT_EQ(source(0), 2);

    PTRLIST<int> &alias = copy;
    // Assigning a list to itself must not free its entries before they are copied.
    copy = alias;
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{99, 3, 4, 5}));

    PTRLIST<int> constructed(source);
    EXPECT_EQ(valuesOf(constructed), valuesOf(source));
}

TEST(PtrList, StableSortKeepsEqualEntriesInOrder)
{
    struct Entry {
        int key;
        char tag;
        bool operator<(const Entry &o) const { return key < o.key; }
    };
    PTRLIST<Entry> list;
    for (Entry e : {Entry{2, 'a'}, Entry{1, 'b'}, Entry{2, 'c'}, Entry{1, 'd'}, Entry{0, 'e'}})
        list.append(e);
    // This takes out the entry tagged 'a'. Sorting must start at the first live entry, or the dead
    // slot would come back into the list.
    list.removeFirst();
    list.stableSort();
    std::string tags;
    for (int i = 0; i < list.entries(); i++)
        tags += list(i).tag;
    EXPECT_EQ(tags, "ebdc");
}

// A removed text is let go by the list at once, so its holder may write it again.
TEST(PtrList, RemovedBufsAreReleased)
{
    BUF text;
    text.strcpy("x");
    PTRLIST<BUF> list;
    list.append(text);
    list.append(text);
    list.removeFirst();
    list.removeAt(0);
    // evildata stops the program if another handle shares the body, so this passes only when both
    // removed slots have dropped theirs.
    text.evildata()[0] = 'y';
    EXPECT_STREQ(text.buffer(), "y");
}

// A list copied into a level copy's block leaves the block when it grows, and lets go of it.
TEST(PtrList, ArenaCopyMovesOutWhenItGrows)
{
    PTRLIST<BUF> source;
    for (const char *word : {"one", "two", "three"}) {
        BUF text;
        text.strcpy(word);
        source.append(text);
    }
    source.removeFirst();
    // copyBytes counts the two live entries and their slot overhead exactly, so the copy below
    // must use up the block.
    ARENA *arena = ARENA::create(source.copyBytes());
    PTRLIST<BUF> copy;
    copy.assign(source, arena);
    EXPECT_EQ(arena->bytesLeft(), 0u);
    EXPECT_EQ(copy.capacity(), 2);
    // The creator gives up its hold while the copy still lives in the block; the copy's own hold
    // has to keep it alive until the append.
    arena->release();
    BUF more;
    more.strcpy("four");
    copy.append(more);
    // The usual growth from the exact capacity of 2: twice 2 plus 10.
    EXPECT_EQ(copy.capacity(), 14);
    ASSERT_EQ(copy.entries(), 3);
    EXPECT_STREQ(copy(0).buffer(), "two");
    EXPECT_STREQ(copy(2).buffer(), "four");
    EXPECT_STREQ(source(0).buffer(), "two");
}

// A level copy makes each entry straight into the block: from the first live entry of the
// source, into slots never constructed before, letting go of what the list held.
TEST(PtrList, ArenaCopyMakesEachEntryInPlace)
{
    PTRLIST<BUF> source;
    for (const char *word : {"gone", "two", "three"}) {
        BUF text;
        text.strcpy(word);
        source.append(text);
    }
    source.removeFirst();
    PTRLIST<BUF> copy;
    BUF held;
    held.strcpy("held");
    copy.append(held);
    ARENA *arena = ARENA::create(source.copyBytes());
    std::vector<std::string> seen;
    // The callback sees each live source entry once and in order, and its result becomes the new
    // entry, so the source texts stay as they are.
    copy.assignCopies(source, arena, [&seen](const BUF &from) {
        seen.push_back(from.buffer());
        BUF made;
        made.sprintf("%s!", from.buffer());
        return made;
    });
    EXPECT_EQ(arena->bytesLeft(), 0u);
    arena->release();
    EXPECT_EQ(seen, (std::vector<std::string>{"two", "three"}));
    ASSERT_EQ(copy.entries(), 2);
    EXPECT_EQ(copy.capacity(), 2);
    EXPECT_STREQ(copy(0).buffer(), "two!");
    EXPECT_STREQ(copy(1).buffer(), "three!");

    PTRLIST<BUF> empty;
    // An empty source needs no block, so a null arena will do; the old entries and their storage
    // are both let go.
    copy.assignCopies(empty, nullptr, [](const BUF &from) { return from; });
    EXPECT_EQ(copy.entries(), 0);
    EXPECT_EQ(copy.capacity(), 0);
}

TEST(PtrListDeathTest, BoundsAssertions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PTRLIST<int> list = listOf({1});
    // The const reference selects the const form of the access operator, which has a bounds check
    // of its own.
    const PTRLIST<int> &constList = list;
    const char *access = "Assertion failed: idx >= 0 && idx < myEntries, file .*ptrlist\\.h";
    EXPECT_DEATH(list(1), access);
    EXPECT_DEATH(list(-1), access);
    EXPECT_DEATH(constList(1), access);
    EXPECT_DEATH(constList(-1), access);
    // An index equal to the number of entries is refused too, so set cannot be used to append.
    EXPECT_DEATH(list.set(1, 0), "Assertion failed: idx < entries\\(\\), file .*ptrlist\\.h");
    EXPECT_DEATH(list.set(-1, 0), "Assertion failed: idx >= 0, file .*ptrlist\\.h");
    EXPECT_DEATH(list.removeAt(1), "Assertion failed: idx < entries\\(\\), file .*ptrlist\\.h");
    EXPECT_DEATH(list.removeAt(-1), "Assertion failed: idx >= 0, file .*ptrlist\\.h");
    // A new list has no storage at all, so even index 0 must stop before anything is read.
    EXPECT_DEATH(PTRLIST<int>()(0), access);
}

} // namespace
