// THREAD_LINUX: hands one job at a time to a POSIX worker thread.
#include "core/thread_linux.h"

namespace
{

// Releases the mutex also when the thread is cancelled inside a wait.
class HeldMutex
{
  public:
    explicit HeldMutex(pthread_mutex_t &mutex) : myMutex(mutex) { pthread_mutex_lock(&myMutex); }
    ~HeldMutex() { pthread_mutex_unlock(&myMutex); }
    HeldMutex(const HeldMutex &) = delete;
    HeldMutex &operator=(const HeldMutex &) = delete;

  private:
    pthread_mutex_t &myMutex;
};

} // namespace

std::unique_ptr<THREAD> THREAD::alloc()
{
    return std::make_unique<THREAD_LINUX>();
}

void *THREAD::wrapper(void *thread)
{
    THREAD_LINUX *self = static_cast<THREAD_LINUX *>(static_cast<THREAD *>(thread));
    for (;;) {
        self->waittillimready();
        self->myActive = true;
        if (self->myFunction)
            self->myFunction(self->myData);
        self->myActive = false;
        self->iamdonenow();
    }
    return nullptr;
}

THREAD_LINUX::THREAD_LINUX()
{
    pthread_mutex_init(&myMutex, nullptr);
    pthread_cond_init(&myCond, nullptr);
}

THREAD_LINUX::~THREAD_LINUX()
{
    join();
    cancelThread();
    pthread_cond_destroy(&myCond);
    pthread_mutex_destroy(&myMutex);
}

void THREAD_LINUX::start(THREAD_FUNC fn, void *data)
{
    // Waiting on the ready flag, not only on the active flag, also covers a job handed over
    // that the worker has not picked up yet.
    join();
    myFunction = fn;
    myData = data;
    if (!myThreadExists) {
        pthread_create(&myThread, nullptr, THREAD::wrapper, static_cast<THREAD *>(this));
        myThreadExists = true;
    }
    jobsready();
}

void THREAD_LINUX::jobsready()
{
    HeldMutex hold(myMutex);
    myJobReady = true;
    pthread_cond_broadcast(&myCond);
}

void THREAD_LINUX::waittillimready()
{
    HeldMutex hold(myMutex);
    while (!myJobReady)
        pthread_cond_wait(&myCond, &myMutex);
}

void THREAD_LINUX::iamdonenow()
{
    HeldMutex hold(myMutex);
    myJobReady = false;
    pthread_cond_broadcast(&myCond);
}

void THREAD_LINUX::join()
{
    HeldMutex hold(myMutex);
    while (myJobReady)
        pthread_cond_wait(&myCond, &myMutex);
}

void THREAD_LINUX::kill()
{
    cancelThread();
    // A job cut short never reports itself done; the next start must not wait for it.
    HeldMutex hold(myMutex);
    myJobReady = false;
    myActive = false;
}

// The thread is waited for after cancelling, so it never outlives this object's mutex.
void THREAD_LINUX::cancelThread()
{
    if (!myThreadExists)
        return;
    myThreadExists = false;
    pthread_cancel(myThread);
    if (pthread_equal(myThread, pthread_self()))
        pthread_detach(myThread);
    else
        pthread_join(myThread, nullptr);
}
