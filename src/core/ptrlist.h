// PTRLIST: a growable array of small values (pointers, enumerations, records) with checked access.
#pragma once

#include "core/arena.h"
#include "core/assert.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

template <typename PTR> class PTRLIST
{
  public:
    PTRLIST() = default;
    PTRLIST(const PTRLIST &other) { copyFrom(other, nullptr); }
    PTRLIST &operator=(const PTRLIST &other)
    {
        if (this != &other)
            copyFrom(other, nullptr);
        return *this;
    }
    ~PTRLIST() { freeStorage(myStorage, mySize); }

    // A copy whose storage lies in arena, which needs copyBytes() of other; growing later
    // moves it to the heap.
    void assign(const PTRLIST &other, ARENA *arena)
    {
        if (this != &other)
            copyFrom(other, arena);
    }
    // The same, each entry made by copyOne(entry of other) straight into its slot.
    template <typename COPY> void assignCopies(const PTRLIST &other, ARENA *arena, COPY copyOne)
    {
        ORC_ASSERT(this != &other);
        PTR *storage = nullptr;
        if (other.myEntries) {
            storage =
                static_cast<PTR *>(ARENA::allocate(size_t(other.myEntries) * sizeof(PTR), arena));
            const PTR *from = other.myStorage + other.myStart;
            for (int i = 0; i < other.myEntries; i++)
                new (storage + i) PTR(copyOne(from[i]));
        }
        replaceStorage(storage, other.myEntries);
    }
    size_t copyBytes() const
    {
        return myEntries ? ARENA::slotBytes(size_t(myEntries) * sizeof(PTR)) : 0;
    }

    void append(PTR item)
    {
        if (myStart + myEntries >= mySize)
            grow();
        myStorage[myStart + myEntries] = std::move(item);
        myEntries++;
    }

    int entries() const { return myEntries; }

    PTR &operator()(int idx)
    {
        ORC_ASSERT(idx >= 0 && idx < myEntries);
        return myStorage[myStart + idx];
    }

    PTR operator()(int idx) const
    {
        ORC_ASSERT(idx >= 0 && idx < myEntries);
        return myStorage[myStart + idx];
    }

    void set(int idx, PTR item)
    {
        ORC_ASSERT(idx < entries());
        ORC_ASSERT(idx >= 0);
        myStorage[myStart + idx] = std::move(item);
    }

    void removeAt(int idx)
    {
        ORC_ASSERT(idx >= 0);
        ORC_ASSERT(idx < entries());
        PTR *first = &myStorage[myStart];
        std::move(first + idx + 1, first + myEntries, first + idx);
        myEntries--;
        // The vacated slot lets go of what it held (a shared string, say).
        first[myEntries] = PTR();
    }

    // Constant time: the room at the front is reclaimed at the next growth.
    PTR removeFirst()
    {
        if (!myEntries)
            return PTR();
        PTR result = std::move(myStorage[myStart]);
        myStorage[myStart] = PTR();
        myStart++;
        myEntries--;
        return result;
    }

    void clear()
    {
        for (int i = 0; i < myEntries; i++)
            myStorage[myStart + i] = PTR();
        myEntries = 0;
        myStart = 0;
    }

    void stableSort()
    {
        if (myEntries)
            std::stable_sort(&myStorage[myStart], &myStorage[myStart] + myEntries);
    }

    // Elements the storage holds. For tests and diagnostics.
    int capacity() const { return mySize; }

  private:
    // Storage goes through ARENA, as a level copy's lists lie in the copy's block.
    static PTR *allocateStorage(int n, ARENA *arena)
    {
        PTR *storage = static_cast<PTR *>(ARENA::allocate(size_t(n) * sizeof(PTR), arena));
        std::uninitialized_value_construct_n(storage, n);
        return storage;
    }

    static void freeStorage(PTR *storage, int n)
    {
        if (!storage)
            return;
        std::destroy_n(storage, n);
        ARENA::deallocate(storage, size_t(n) * sizeof(PTR));
    }

    void grow()
    {
        int newSize = 2 * mySize + 10;
        PTR *storage = allocateStorage(newSize, nullptr);
        for (int i = 0; i < myEntries; i++)
            storage[i] = std::move(myStorage[myStart + i]);
        freeStorage(myStorage, mySize);
        myStorage = storage;
        mySize = newSize;
        myStart = 0;
    }

    void copyFrom(const PTRLIST &other, ARENA *arena)
    {
        PTR *storage = nullptr;
        if (other.myEntries) {
            storage =
                static_cast<PTR *>(ARENA::allocate(size_t(other.myEntries) * sizeof(PTR), arena));
            std::uninitialized_copy_n(other.myStorage + other.myStart, other.myEntries, storage);
        }
        replaceStorage(storage, other.myEntries);
    }

    // Takes storage holding n constructed entries, all in use.
    void replaceStorage(PTR *storage, int n)
    {
        freeStorage(myStorage, mySize);
        myStorage = storage;
        mySize = n;
        myEntries = n;
        myStart = 0;
    }

    PTR *myStorage = nullptr;
    int myStart = 0;
    int myEntries = 0;
    int mySize = 0;
};
