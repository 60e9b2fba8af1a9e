// Tests of QUEUE, LOCK and THREAD_LINUX across real threads.
#include "core/buf.h"
#include "core/lock.h"
#include "core/queue.h"
#include "core/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// On an empty queue remove() returns false and leaves its argument alone, so item keeps its -1.
// The 2 is still queued when clear() runs, so the next false shows that clear() drops entries, and
// the 3 shows that the queue can be used again afterwards.
TEST(Queue, RemoveIsFirstInFirstOutAndNeverBlocks)
{
    QUEUE<int> queue;
    int item = -1;
    EXPECT_FALSE(queue.remove(item));
    EXPECT_EQ(item, -1);
    queue.append(1);
    queue.append(2);
    EXPECT_TRUE(queue.remove(item));
    EXPECT_EQ(item, 1);
    queue.clear();
    EXPECT_FALSE(queue.remove(item));
    queue.append(3);
    EXPECT_TRUE(queue.remove(item));
    EXPECT_EQ(item, 3);
}

TEST(Queue, WaitAndRemoveWakesOnAnotherThreadsAppend)
{
    QUEUE<BUF> queue;
    std::atomic<bool> appended{false};
    std::thread producer([&] {
        // The pause makes it likely that the consumer is already waiting when the entry arrives.
        // The checks hold in either order.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        BUF text;
        text.strcpy("hello");
        // Set before the append: the consumer can return as soon as the entry is in, and it must
        // then find the flag true.
        appended = true;
        queue.append(text);
    });
    BUF got;
    queue.waitAndRemove(got);
    EXPECT_TRUE(appended);
    EXPECT_STREQ(got.buffer(), "hello");
    producer.join();
}

// Two producers and one waiting consumer: nothing lost, each producer's entries in order.
TEST(Queue, ProducersAndAWaitingConsumer)
{
    const int perProducer = 2000;
    QUEUE<int> queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < 2; p++) {
        // The lambda copies p, which changes with the loop. perProducer needs no capture, being a
        // const int with a constant value.
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < perProducer; i++)
                queue.append(p * perProducer + i);
        });
    }
    int next[2] = {0, 0};
    // The loop takes exactly the 4000 entries that are appended. One more waitAndRemove() would
    // wait forever.
    for (int n = 0; n < 2 * perProducer; n++) {
        int item;
        queue.waitAndRemove(item);
        // The producers use separate ranges, 0 to 1999 and 2000 to 3999, so the quotient names the
        // producer and the remainder its running number: 2005 is entry 5 of producer 1.
        int p = item / perProducer;
        ASSERT_EQ(item % perProducer, next[p]);
        next[p]++;
    }
    for (std::thread &t : producers)
        t.join();
    int rest;
    // With both producers joined nothing more can arrive, so an entry found here would be a
    // duplicate.
    EXPECT_FALSE(queue.remove(rest));
}

TEST(Lock, IsRecursive)
{
    LOCK lock;
    lock.lock();
    // A lock that is not recursive would hang here, as this thread already holds it.
    lock.lock();
    lock.unlock();
    lock.unlock();
    std::atomic<bool> taken{false};
    // Another thread gets the lock only if the two unlocks have balanced the two locks. Otherwise
    // the join below would not return.
    std::thread other([&] {
        std::lock_guard<LOCK> hold(lock);
        taken = true;
    });
    other.join();
    EXPECT_TRUE(taken);
}

// A log the jobs and the test write to, in the order things happened.
class Log
{
  public:
    void add(const std::string &entry)
    {
        std::lock_guard<std::mutex> hold(myMutex);
        myEntries.push_back(entry);
    }
    // Returns a copy made under the mutex, so the caller can read it while jobs go on adding.
    std::vector<std::string> entries()
    {
        std::lock_guard<std::mutex> hold(myMutex);
        return myEntries;
    }

  private:
    std::mutex myMutex;
    std::vector<std::string> myEntries;
};

// Holds heldJob back until the test sets open under the mutex and notifies. The log is only
// pointed to, and must be set before the job starts.
struct Gate {
    std::mutex mutex;
    std::condition_variable cond;
    bool open = false;
    Log *log = nullptr;
};

void *heldJob(void *data)
{
    Gate *gate = static_cast<Gate *>(data);
    std::unique_lock<std::mutex> hold(gate->mutex);
    // Testing open makes the wait right even if the gate was opened before the job got here, and
    // on a spurious wakeup.
    gate->cond.wait(hold, [gate] { return gate->open; });
    gate->log->add("first job done");
    return nullptr;
}

void *logJob(void *data)
{
    static_cast<Log *>(data)->add("second job ran");
    return nullptr;
}

TEST(Thread, StartWaitsForTheRunningJob)
{
    Log log;
    Gate gate;
    gate.log = &log;
    std::unique_ptr<THREAD> thread = THREAD::alloc();
    thread->start(heldJob, &gate);

    // The second start is expected to block until the first job ends, so it runs on a thread of
    // its own, leaving the test thread free to open the gate.
    std::thread starter([&] {
        thread->start(logJob, &log);
        log.add("second start returned");
    });
    // Gives the second start time to go wrong: if it did not wait, its entry would reach the log
    // ahead of the first job's.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> hold(gate.mutex);
        gate.open = true;
    }
    gate.cond.notify_all();
    // The starter is joined first, so the second job has been handed over before thread->join()
    // waits for it. Only then are all three entries certain to be there.
    starter.join();
    thread->join();
    std::vector<std::string> entries = log.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "first job done");
    // The second job and the return of its start may come in either order.
}

void *countJob(void *data)
{
    static_cast<std::atomic<int> *>(data)->fetch_add(1);
    return nullptr;
}

// Jobs handed over faster than the worker picks them up are all run, none overwritten.
TEST(Thread, EveryJobRuns)
{
    std::atomic<int> count{0};
    std::unique_ptr<THREAD> thread = THREAD::alloc();
    for (int i = 0; i < 200; i++)
        thread->start(countJob, &count);
    thread->join();
    EXPECT_EQ(count.load(), 200);
    // A null job is accepted: the join after it returns and the count stays at 200.
    thread->start(nullptr, nullptr);
    thread->join();
    EXPECT_EQ(count.load(), 200);
}

TEST(Thread, KillThenStartAgain)
{
    std::atomic<int> count{0};
    std::unique_ptr<THREAD> thread = THREAD::alloc();
    thread->start(countJob, &count);
    thread->join();
    thread->kill();
    // Killing twice must do no harm, and the start that follows must find or make a worker again.
    thread->kill();
    thread->start(countJob, &count);
    thread->join();
    EXPECT_EQ(count.load(), 2);
}

TEST(Thread, DestroyedWithoutAJob)
{
    std::unique_ptr<THREAD> never = THREAD::alloc();
    never.reset();
    std::atomic<int> count{0};
    std::unique_ptr<THREAD> thread = THREAD::alloc();
    thread->start(countJob, &count);
    // Destroyed with no join before it: the job handed over must still be finished, since count is
    // read right after.
    thread.reset();
    EXPECT_EQ(count.load(), 1);
}

} // namespace
