// PTRLIST: a growable array of small values (pointers, enumerations, records) with checked access.
#pragma once

#include "core/assert.h"

#include <algorithm>
#include <memory>
#include <utility>

template <typename PTR> class PTRLIST
{
  public:
    PTRLIST() = default;
    PTRLIST(const PTRLIST &other) { copyFrom(other); }
    PTRLIST &operator=(const PTRLIST &other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    ~PTRLIST() = default;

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
    void grow()
    {
        int newSize = 2 * mySize + 10;
        std::unique_ptr<PTR[]> storage(new PTR[newSize]());
        for (int i = 0; i < myEntries; i++)
            storage[i] = std::move(myStorage[myStart + i]);
        myStorage = std::move(storage);
        mySize = newSize;
        myStart = 0;
    }

    void copyFrom(const PTRLIST &other)
    {
        std::unique_ptr<PTR[]> storage;
        if (other.myEntries)
            storage.reset(new PTR[other.myEntries]());
        for (int i = 0; i < other.myEntries; i++)
            storage[i] = other.myStorage[other.myStart + i];
        myStorage = std::move(storage);
        mySize = other.myEntries;
        myEntries = other.myEntries;
        myStart = 0;
    }

    std::unique_ptr<PTR[]> myStorage;
    int myStart = 0;
    int myEntries = 0;
    int mySize = 0;
};
