// FIREFLY: construction, the animation thread, settings, textures and the constant bar.
#include "ui/firefly.h"

#include "core/assert.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace
{

int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

FIREFLY::FIREFLY(int target, int width, int height, FireCurve curve, bool horizontal)
    : FIREFLY(target, width, height, curve, horizontal, true)
{
}

std::unique_ptr<FIREFLY> FIREFLY::makeStill(int target, int width, int height, FireCurve curve,
                                            bool horizontal)
{
    return std::unique_ptr<FIREFLY>(new FIREFLY(target, width, height, curve, horizontal, false));
}

FIREFLY::FIREFLY(int target, int width, int height, FireCurve curve, bool horizontal, bool animate)
    : myCurve(curve), myWidth(width), myHeight(height), myTarget(target), myHorizontal(horizontal),
      myOccupied(size_t(width) * size_t(height))
{
    ORC_ASSERT(width > 0 && height > 0);
    updateTex(new FIRETEX(width, height));
    if (animate) {
        myThread = THREAD::alloc();
        myThread->start(fire_threadstarter, this);
    }
}

FIREFLY::~FIREFLY()
{
    if (myThread) {
        myStop.store(true, std::memory_order_relaxed);
        wake();
        myThread->join();
        myThread.reset();
    }
    myTex->decRef();
}

void *FIREFLY::fire_threadstarter(void *firefly)
{
    static_cast<FIREFLY *>(firefly)->mainLoop();
    return nullptr;
}

// Ticks once more than 19 ms have passed. It sleeps until then in one go: waking every few
// milliseconds to look at the clock cost the three bars more than their ticks. A bar at rest
// sleeps until a setting changes, and then goes on as if it had ticked all along.
void FIREFLY::mainLoop()
{
    int64_t last = nowMs();
    PTRLIST<PARTICLE> before;
    while (!myStop.load(std::memory_order_relaxed)) {
        int64_t now = nowMs();
        int64_t elapsed = now - last;
        if (elapsed <= 19) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 - elapsed));
            continue;
        }
        int seen = myChanges.load();
        before = myParticles;
        tick(float(elapsed) / 1000.0f);
        last = now;
        if (ticksChangeNothing(before)) {
            waitForChange(seen);
            last = nowMs() - 20;
        }
    }
}

bool FIREFLY::ticksChangeNothing(const PTRLIST<PARTICLE> &before) const
{
    if (myFilling.load())
        return false;
    if (myConstant.load(std::memory_order_relaxed)) {
        float ratio = myRatioLiving.load(std::memory_order_relaxed);
        return ratio == myLastRatio.load(std::memory_order_relaxed) && !std::isnan(ratio) &&
               myLookChanges.load(std::memory_order_acquire) == myBuiltLook.load();
    }
    if (before.entries() != myParticles.entries())
        return false;
    for (int i = 0; i < before.entries(); i++) {
        const PARTICLE &a = before(i), &b = myParticles(i);
        if (a.state != PARTICLE_SETTLED || b.state != PARTICLE_SETTLED || a.x != b.x ||
            a.y != b.y || a.z != b.z || a.id != b.id)
            return false;
    }
    return true;
}

void FIREFLY::wake()
{
    std::lock_guard<LOCK> hold(myWakeLock);
    myChanges.fetch_add(1);
    myWake.trigger();
}

void FIREFLY::waitForChange(int seen)
{
    std::lock_guard<LOCK> hold(myWakeLock);
    while (myChanges.load() == seen && !myStop.load(std::memory_order_relaxed))
        myWake.wait(myWakeLock);
}

void FIREFLY::setRatioLiving(float r)
{
    if (myRatioLiving.exchange(r, std::memory_order_relaxed) != r)
        wake();
}

void FIREFLY::setCurve(FireCurve c)
{
    if (myCurve.exchange(c, std::memory_order_relaxed) != c) {
        myLookChanges.fetch_add(1, std::memory_order_release);
        wake();
    }
}

void FIREFLY::setConstant(bool constant)
{
    myConstant.store(constant, std::memory_order_relaxed);
    myLookChanges.fetch_add(1, std::memory_order_release);
    wake();
}

// The interface sets the same target every frame: only a new one wakes the animation.
void FIREFLY::setTarget(int target)
{
    int was = myTarget.exchange(target);
    myFilling.store(true);
    if (was != target)
        wake();
}

FIRETEX *FIREFLY::getTex()
{
    std::lock_guard<LOCK> hold(myLock);
    myTex->incRef();
    return myTex;
}

void FIREFLY::updateTex(FIRETEX *t)
{
    t->incRef();
    std::lock_guard<LOCK> hold(myLock);
    if (myTex)
        myTex->decRef();
    myTex = t;
}

void FIREFLY::tick(float dt)
{
    controlCount();
    if (myConstant.load(std::memory_order_relaxed))
        tickConstant();
    else
        tickParticles(dt);
}

void FIREFLY::controlCount()
{
    if (!myFilling.load(std::memory_order_relaxed))
        return;
    int target = myTarget.load();
    if (myParticles.entries() > target) {
        removeParticle();
    } else if (myParticles.entries() < target) {
        addNewParticle();
    } else {
        myFilling.store(false);
        // A target set meanwhile, whose filling flag this store may have undone.
        if (myTarget.load() != target)
            myFilling.store(true);
    }
}

void FIREFLY::tickConstant()
{
    // The count of changes is read before the curve: one made during the build leaves the
    // count ahead of what was built, and the next tick builds again. A reset of the last ratio
    // as the mark lost the second of two changes, which both reset it to the same value.
    int look = myLookChanges.load(std::memory_order_acquire);
    float ratio = myRatioLiving.load(std::memory_order_relaxed);
    if (ratio == myLastRatio.load(std::memory_order_relaxed) && !std::isnan(ratio) &&
        look == myBuiltLook.load(std::memory_order_relaxed))
        return;
    FIRETEX *t = new FIRETEX(myWidth, myHeight);
    t->buildFromConstant(myHorizontal, ratio, getCurve());
    updateTex(t);
    myLastRatio.store(ratio, std::memory_order_relaxed);
    myBuiltLook.store(look, std::memory_order_relaxed);
}
