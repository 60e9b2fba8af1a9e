// LOCK, a recursive POSIX mutex, and CONDITION, a POSIX condition variable.
#pragma once

#include <pthread.h>

// Recursive: a thread that holds it may take it again and must release it as often.
// lock() and unlock() also make it usable with std::lock_guard.
class LOCK
{
  public:
    LOCK();
    ~LOCK();
    LOCK(const LOCK &) = delete;
    LOCK &operator=(const LOCK &) = delete;

    void lock();
    void unlock();

  private:
    friend class CONDITION;

    pthread_mutexattr_t myAttr;
    pthread_mutex_t myMutex;
};

class CONDITION
{
  public:
    CONDITION();
    ~CONDITION();
    CONDITION(const CONDITION &) = delete;
    CONDITION &operator=(const CONDITION &) = delete;

    // Wakes at most one waiter.
    void trigger();
    // The caller holds lock exactly once; it is released while waiting and held again on return.
    void wait(LOCK &lock);
    // As wait, for at most ms milliseconds; false when the time ran out (or may have: a caller
    // checks what it waits for either way).
    bool waitFor(LOCK &lock, int ms);

  private:
    pthread_cond_t myCond;
};
