// THREAD: a worker thread that runs one job function at a time.
#pragma once

#include <memory>

typedef void *(*THREAD_FUNC)(void *data);

class THREAD
{
  public:
    // Creates the platform's worker; the POSIX thread itself starts with the first job.
    static std::unique_ptr<THREAD> alloc();

    // Hands over a job; waits first for a job handed over earlier to finish.
    virtual void start(THREAD_FUNC fn, void *data) = 0;
    // Waits until the current job has finished (not for the thread to end).
    virtual void join() = 0;
    // Cancels the underlying thread.
    virtual void kill() = 0;
    virtual ~THREAD() = default;

  protected:
    THREAD() = default;
    THREAD(const THREAD &) = delete;
    THREAD &operator=(const THREAD &) = delete;

    // Called on the worker thread.
    virtual void waittillimready() = 0;
    virtual void iamdonenow() = 0;

    // The body every created POSIX thread runs; thread is the THREAD it serves.
    static void *wrapper(void *thread);
};
