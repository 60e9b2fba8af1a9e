// QUEUE: a locked first-in-first-out list that wakes a waiting thread on every append.
#pragma once

#include "core/lock.h"
#include "core/ptrlist.h"

#include <mutex>

template <typename PTR> class QUEUE
{
  public:
    QUEUE() = default;
    QUEUE(const QUEUE &) = delete;
    QUEUE &operator=(const QUEUE &) = delete;

    void append(const PTR &item)
    {
        std::lock_guard<LOCK> hold(myLock);
        myList.append(item);
        myCond.trigger();
    }

    // Never blocks: false when nothing waits.
    bool remove(PTR &item)
    {
        std::lock_guard<LOCK> hold(myLock);
        if (!myList.entries())
            return false;
        item = myList.removeFirst();
        return true;
    }

    void waitAndRemove(PTR &item)
    {
        std::lock_guard<LOCK> hold(myLock);
        // A loop, since a wait may end without a trigger, and another thread may take the item
        // before this one holds the lock again.
        while (!myList.entries())
            myCond.wait(myLock);
        item = myList.removeFirst();
    }

    // As waitAndRemove, for at most ms milliseconds: false when nothing came meanwhile.
    bool waitAndRemoveFor(PTR &item, int ms)
    {
        std::lock_guard<LOCK> hold(myLock);
        if (!myList.entries() && ms > 0)
            myCond.waitFor(myLock, ms);
        if (!myList.entries())
            return false;
        item = myList.removeFirst();
        return true;
    }

    void clear()
    {
        std::lock_guard<LOCK> hold(myLock);
        myList.clear();
    }

  private:
    PTRLIST<PTR> myList;
    LOCK myLock;
    CONDITION myCond;
};
