// LOCK and CONDITION over the POSIX mutex and condition variable.
#include "core/lock.h"

#include <cerrno>
#include <ctime>

// Wraps a recursive mutex and a condition variable, with CONDITION using the mutex inside LOCK to
// release it during a wait.
LOCK::LOCK()
{
    pthread_mutexattr_init(&myAttr);
    pthread_mutexattr_settype(&myAttr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&myMutex, &myAttr);
}

LOCK::~LOCK()
{
    pthread_mutex_destroy(&myMutex);
    pthread_mutexattr_destroy(&myAttr);
}

void LOCK::lock()
{
    pthread_mutex_lock(&myMutex);
}

void LOCK::unlock()
{
    pthread_mutex_unlock(&myMutex);
}

CONDITION::CONDITION()
{
    pthread_cond_init(&myCond, nullptr);
}

CONDITION::~CONDITION()
{
    pthread_cond_destroy(&myCond);
}

void CONDITION::trigger()
{
    pthread_cond_signal(&myCond);
}

void CONDITION::wait(LOCK &lock)
{
    pthread_cond_wait(&myCond, &lock.myMutex);
}

bool CONDITION::waitFor(LOCK &lock, int ms)
{
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    // The call needs an absolute time with nanoseconds below one second: 1500 ms added to a
    // tv_nsec of 700000000 adds 2 seconds and leaves 200000000.
    long nanos = until.tv_nsec + long(ms % 1000) * 1000000L;
    until.tv_sec += ms / 1000 + nanos / 1000000000L;
    until.tv_nsec = nanos % 1000000000L;
    return pthread_cond_timedwait(&myCond, &lock.myMutex, &until) != ETIMEDOUT;
}
