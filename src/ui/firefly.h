// FIREFLY: an animated fire bar or coin pile, made on a thread of its own and drawn from its
// newest texture.
//   firefly.cpp:      construction, the thread, settings, textures, the constant bar
//   firefly_pile.cpp: the coin pile: adding, removing, falling, settling and landing
#pragma once

#include "core/assert.h"
#include "core/lock.h"
#include "core/ptrlist.h"
#include "core/thread.h"
#include "ui/firetex.h"
#include "ui/particle.h"

#include <atomic>
#include <memory>
#include <vector>

class FIREFLY
{
  public:
    // Starts with ratio 1 in particle mode, filling toward target, and animates until destroyed.
    FIREFLY(int target, int width, int height, FireCurve curve, bool horizontal);
    // The same without the thread: the caller animates it with tick().
    static std::unique_ptr<FIREFLY> makeStill(int target, int width, int height, FireCurve curve,
                                              bool horizontal);
    ~FIREFLY();
    FIREFLY(const FIREFLY &) = delete;
    FIREFLY &operator=(const FIREFLY &) = delete;

    // Settings, from any thread; the animation takes them at its next tick, and a thread that
    // waits for a change is woken by a new value.
    void setRatioLiving(float r);
    float getRatioLiving() const { return myRatioLiving.load(std::memory_order_relaxed); }
    // A new curve, or a change of mode, rebuilds a constant bar even at an unchanged ratio.
    void setCurve(FireCurve c);
    FireCurve getCurve() const { return myCurve.load(std::memory_order_relaxed); }
    void setConstant(bool constant);
    bool isConstant() const { return myConstant.load(std::memory_order_relaxed); }
    // The wanted number of coins; the pile moves toward it by one coin a tick.
    void setTarget(int target);
    int getTarget() const { return myTarget.load(std::memory_order_relaxed); }

    // The newest texture with a reference for the caller, who releases it with decRef().
    [[nodiscard]] FIRETEX *getTex();

    // One step of the animation, dt seconds after the last: on the animation's own thread, or
    // by the owner of a still FIREFLY.
    void tick(float dt);
    // The animation's own coins, between ticks of a still FIREFLY.
    const PTRLIST<PARTICLE> &getParticles() const
    {
        ORC_ASSERT(!myThread);
        return myParticles;
    }

    void addNewParticle();
    void removeParticle();

  private:
    FIREFLY(int target, int width, int height, FireCurve curve, bool horizontal, bool animate);

    static void *fire_threadstarter(void *firefly);
    void mainLoop();
    // A tick that left the texture as it was, with no coins to add or take: the next would too.
    bool ticksChangeNothing(const PTRLIST<PARTICLE> &before) const;
    void wake();
    // Until a setting changes after the one counted in seen, or the animation stops.
    void waitForChange(int seen);
    void updateTex(FIRETEX *t);

    void controlCount();
    void tickConstant();
    void tickParticles(float dt);
    void moveParticles(float dt);
    void settleParticles();
    void settle(PARTICLE &p);
    void landParticles();
    bool occupied(int x, int y) const { return myOccupied[size_t(x + y * myWidth)] != 0; }
    int columnOf(const PARTICLE &p) const;
    int rowOf(const PARTICLE &p) const;

    std::unique_ptr<THREAD> myThread;
    FIRETEX *myTex = nullptr;
    LOCK myLock;
    PTRLIST<PARTICLE> myParticles;
    std::atomic<FireCurve> myCurve;
    int myWidth, myHeight;
    // What the texture was last built for: the ratio, and the count of curve and mode changes.
    std::atomic<float> myLastRatio{-1};
    std::atomic<int> myLookChanges{0};
    std::atomic<int> myBuiltLook{-1};
    std::atomic<bool> myFilling{true};
    std::atomic<int> myTarget;
    bool myHorizontal;
    std::atomic<bool> myConstant{false};
    std::atomic<float> myRatioLiving{1};

    std::atomic<bool> myStop{false};
    // Counts the settings changed, so that a change between a tick and the wait is not missed.
    std::atomic<int> myChanges{0};
    LOCK myWakeLock;
    CONDITION myWake;
    // The settling's occupancy grid, kept between ticks to spare the allocation.
    std::vector<unsigned char> myOccupied;
};
