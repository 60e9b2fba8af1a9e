// ENGINE: the thread, level publication and the queues between engine and interface.
#include "engine/engine.h"

#include "core/assert.h"
#include "core/upcall.h"
#include "world/map.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

ENGINE *glbEngine = nullptr;

void engine_registerViewHook(VIEW_HOOK *hook)
{
    UPCALL<VIEW_HOOK>::registerImpl(hook);
}

ENGINE::ENGINE(DISPLAY *display) : ENGINE(display, long(time(nullptr))) {}

ENGINE::ENGINE(DISPLAY *display, long seed) : mySeed(seed), myDisplay(display)
{
    mob_registerOutlet(this);
    myThread = THREAD::alloc();
    myThread->start(threadMain, this);
}

ENGINE::~ENGINE()
{
    myStopping = true;
    queue(ACTION_NONE);
    myThread->join();
    mob_unregisterOutlet(this);
    if (myLiveMap)
        myLiveMap->decRef();
    if (myPublishedMap)
        myPublishedMap->decRef();
}

void *ENGINE::threadMain(void *engine)
{
    static_cast<ENGINE *>(engine)->mainLoop();
    return nullptr;
}

void ENGINE::queue(ACTION_NAMES action, int dx, int dy, int dz)
{
    COMMAND command;
    command.myAction = action;
    command.myDX = dx;
    command.myDY = dy;
    command.myDZ = dz;
    queue(command);
}

void ENGINE::queue(const COMMAND &command)
{
    myCommandsQueued.fetch_add(1, std::memory_order_relaxed);
    myQueue.append(command);
}

bool ENGINE::awaitQueued(int ms) const
{
    ORC_ASSERT(!onEngineThread());
    const long queued = myCommandsQueued.load(std::memory_order_relaxed);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Polled, as a turn takes a fraction of a millisecond.
    while (commandsDone() < queued) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

MAP *ENGINE::copyMap()
{
    std::lock_guard<LOCK> hold(myMapLock);
    if (myPublishedMap)
        myPublishedMap->incRef();
    return myPublishedMap;
}

BUF ENGINE::getNextPopup()
{
    BUF text;
    myPopupQueue.remove(text);
    return text;
}

MOB_NAMES ENGINE::getNextShopper()
{
    MOB_NAMES kind = MOB_NONE;
    myShopQueue.remove(kind);
    return kind;
}

int ENGINE::awaitAnswer(QUEUE<int> &answers, const std::function<void()> &drawFrame)
{
    ORC_ASSERT(!onEngineThread());
    int answer = 0;
    while (!answers.remove(answer)) {
        if (hasFault())
            return 0;
        drawFrame();
    }
    // An answer that arrived twice is dropped.
    answers.clear();
    return answer;
}

bool ENGINE::awaitRebuild(const std::function<void()> &drawFrame)
{
    return awaitAnswer(myRebuildQueue, drawFrame) != 0;
}

std::string ENGINE::awaitSave(const std::function<void()> &drawFrame)
{
    awaitAnswer(mySaveQueue, drawFrame);
    return mySaveFault.isstring() ? mySaveFault.buffer() : "";
}

void ENGINE::popupText(const char *text)
{
    BUF copy;
    copy.strcpy(text);
    myPlayerCalls++;
    myPopupQueue.append(copy);
}

void ENGINE::popupText(BUF text)
{
    popupText(text.buffer());
}

void ENGINE::shopRequest(MOB_NAMES shopkeeper)
{
    myPlayerCalls++;
    myOpenShop = shopkeeper;
    myShopQueue.append(shopkeeper);
}

void ENGINE::updateMap()
{
    ORC_ASSERT(onEngineThread());
    // The engine goes on with its own level; the interface gets a copy without the distance
    // layers, most of a level's bytes, which it never reads.
    MAP *view = nullptr;
    if (myLiveMap) {
        view = new MAP(*myLiveMap, COPY_KIND::WITHOUT_DISTANCES);
        view->setGame(myGame);
        view->incRef();
        myLiveMap->ageDistanceMaps();
    }
    MAP *previous;
    {
        std::lock_guard<LOCK> hold(myMapLock);
        previous = myPublishedMap;
        myPublishedMap = view;
    }
    // Freeing a whole level is the longest part of this; the interface need not wait on the
    // lock meanwhile, as nobody can reach the previous level through it any more.
    if (previous)
        previous->decRef();
}
