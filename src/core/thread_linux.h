// THREAD_LINUX: the POSIX-thread worker behind THREAD.
#pragma once

#include "core/thread.h"

#include <atomic>
#include <pthread.h>

class THREAD_LINUX : public THREAD
{
  public:
    THREAD_LINUX();
    ~THREAD_LINUX() override;

    void start(THREAD_FUNC fn, void *data) override;
    void join() override;
    void kill() override;

  protected:
    void waittillimready() override;
    void iamdonenow() override;
    virtual void jobsready();

  private:
    friend class THREAD;

    void cancelThread();

    // Written by the worker, read by the owner when deciding whether to wait.
    std::atomic<bool> myActive{false};
    THREAD_FUNC myFunction = nullptr;
    void *myData = nullptr;
    pthread_t myThread{};
    pthread_mutex_t myMutex;
    pthread_cond_t myCond;
    bool myJobReady = false;
    bool myThreadExists = false;
};
