// SOAK: the driver, the checks after each command, the save and reload comparison.
#include "soak_run.h"

#include "soak_invariants.h"

#include "creatures/mob.h"
#include "creatures/msg.h"
#include "creatures/shop_offers.h"
#include "engine/engine.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_file.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <thread>

// Collects the game's messages in a string. It is the registered sink from construction to
// destruction, and since the registration holds its address it cannot be copied.
class SOAK_MESSAGES : public MSG_SINK
{
  public:
    SOAK_MESSAGES() { msg_registersink(this); }
    ~SOAK_MESSAGES() override { msg_registersink(nullptr); }
    SOAK_MESSAGES(const SOAK_MESSAGES &) = delete;
    SOAK_MESSAGES &operator=(const SOAK_MESSAGES &) = delete;

    void appendText(const char *text) override
    {
        myText += text;
        // Only the end is ever compared; a long soak must not grow without bound.
        if (myText.size() > 2 * KEPT)
            myText.erase(0, myText.size() - KEPT);
    }
    bool atLineStart() const override { return myText.empty() || myText.back() == '\n'; }
    void newLine() override { myText += '\n'; }
    // Returns a copy made under glbMsgLock, so the caller can read it at leisure while the game
    // goes on writing.
    std::string text() const
    {
        std::lock_guard<LOCK> hold(glbMsgLock);
        return myText;
    }

  private:
    // 65536 characters. The text is cut only once it passes twice that, back to its last 65536, so
    // the costly erase at the front is rare.
    static const size_t KEPT = 1 << 16;
    std::string myText;
};

namespace
{
// Long enough for a ThreadSanitizer build on a loaded machine to finish any one command.
const auto HANG = std::chrono::seconds(120);

// Index of the first byte that differs: "abcd" and "abxd" give 2. When one string is the start of
// the other the answer is the shorter length, and for equal strings the full length.
size_t firstDifference(const std::string &a, const std::string &b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return i;
}
} // namespace

std::mt19937 soak_stepsOf(long seed)
{
    return std::mt19937(uint32_t(seed) * 2654435761u + 1);
}

// Starts no engine; begin does that. The message sink is registered here, so it is in place before
// the first engine runs.
SOAK::SOAK(std::function<void()> drawFrame, void *display)
    : myDrawFrame(std::move(drawFrame)), myDisplay(display),
      myMessages(std::make_unique<SOAK_MESSAGES>())
{
}

SOAK::~SOAK()
{
    if (myCopy)
        myCopy->decRef();
    // Stopped by hand because members are destroyed in reverse order: myMessages is declared after
    // myEngine and would otherwise go first, while the engine could still write to it.
    stopEngine();
    if (myRecord)
        std::fclose(myRecord);
}

bool SOAK::recordTo(const std::string &path)
{
    myRecord = std::fopen(path.c_str(), "w");
    return myRecord != nullptr;
}

void SOAK::fault(const std::string &text)
{
    // The number counts finished commands, so a fault raised while waiting for command 8 reads
    // "after command 7".
    myFaults.push_back("after command " + std::to_string(myCommands) + ": " + text);
}

void SOAK::begin(long seed)
{
    if (myRecord) {
        std::fprintf(myRecord, "%s\nseed %ld\n", replay_header().c_str(), seed);
        std::fflush(myRecord);
    }
    // A recorded run starts without a saved game, and with the messages of a new game.
    std::remove(MAP::SAVE_FILE);
    replay_startAfresh();
    startEngine(seed);
    COMMAND restart;
    restart.myAction = ACTION_RESTART;
    restart.myDX = 1;
    send(restart);
}

// The engine is known to the game as it is in the program: set before its first command, so
// the engine thread sees it.
void SOAK::startEngine(long seed)
{
    stopEngine();
    myEngine = std::make_unique<ENGINE>(static_cast<DISPLAY *>(myDisplay), seed);
    // Nobody watches the soak: a run of many turns goes at once.
    myEngine->setRunPace(0);
    glbEngine = myEngine.get();
}

void SOAK::stopEngine()
{
    myEngine.reset();
    glbEngine = nullptr;
}

void SOAK::waitIdle(long target)
{
    const auto start = std::chrono::steady_clock::now();
    while (myEngine->commandsDone() < target) {
        if (myEngine->hasFault()) {
            fault("the engine stopped: " + myEngine->fault());
            return;
        }
        if (myDrawFrame)
            myDrawFrame();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (std::chrono::steady_clock::now() - start > HANG) {
            fault("the engine did not finish the command within two minutes");
            std::fprintf(stderr, "soak: the engine hangs; see the replay file\n");
            std::abort();
        }
    }
    // The interface side takes the newest copy before the counts are looked at.
    if (myDrawFrame)
        myDrawFrame();
    // Answers and requests meant for the interface are taken, as the play loop does.
    while (myEngine->getNextPopup().buffer())
        ;
    myOpenShop = MOB_NONE;
    for (MOB_NAMES keeper; (keeper = myEngine->getNextShopper()) != MOB_NONE;)
        myOpenShop = keeper;
}

// Sends one command and sees it through: wait, take the new level, release the old one, compare
// saves, check the invariants. All commands pass through here, including those of begin and quit.
void SOAK::send(const COMMAND &command)
{
    // Read before queueing. Read afterwards, it might already include this command, and waitIdle
    // would wait for one that was never sent.
    const long target = myEngine->commandsDone() + 1;
    const MAP *before = myCopy;
    const bool saving = command.myAction == ACTION_SAVE;
    std::string expected;
    // What the file should hold is taken from the level before the command. With a dead avatar
    // expected stays empty, and the file is not compared.
    if (saving && myCopy && myCopy->getAvatar() && !myCopy->getAvatar()->isDead())
        expected = myCopy->saveBytes();

    myEngine->queue(command);
    waitIdle(target);
    myCommands++;
    bool resumed = false;
    // Tells whether the restart picked up a saved game; the checks below depend on it.
    if (command.myAction == ACTION_RESTART)
        resumed = myEngine->awaitRebuild([] {});
    // The file is read back further down, so its writing must be over first.
    if (saving)
        myEngine->awaitSave([] {});
    takeCopy();

    // Every older copy is held by this side alone once a newer one is published.
    if (before && before != myCopy && before->refCount() != 1)
        fault("an old published copy has " + std::to_string(before->refCount()) + " holders");
    // Given up only after its holders were counted, for the count of 1 is this side's own. When
    // the engine published nothing new, before is still the current copy and is kept.
    if (before && before != myCopy)
        const_cast<MAP *>(before)->decRef();

    // A save that matches is remembered in mySavedBytes, for the next restart to be compared with.
    if (saving && !expected.empty()) {
        std::string written;
        if (!save_readWhole(MAP::SAVE_FILE, written))
            fault("the save of a living avatar wrote no file");
        else if (written != expected)
            fault("the save file differs from the level it saved");
        else
            mySavedBytes = written;
    }
    // A restart must resume exactly when a save is remembered, and then give back the same bytes.
    if (command.myAction == ACTION_RESTART) {
        if (resumed && mySavedBytes.empty())
            fault("a restart resumed a save that was never made");
        if (resumed && levelBytes() != mySavedBytes)
            fault("the reloaded level differs from the saved one at byte " +
                  std::to_string(firstDifference(levelBytes(), mySavedBytes)));
        if (!resumed && !mySavedBytes.empty())
            fault("a restart did not resume the save");
        // A save serves one restart. The next one, with no new save between, is expected to begin
        // a new game.
        mySavedBytes.clear();
    }
    check();
}

void SOAK::takeCopy()
{
    MAP *copy = myEngine->copyMap();
    // The previous copy is released by send, after its holders are counted.
    if (copy == myCopy && copy)
        copy->decRef();
    myCopy = copy;
    // As the interface does: the game read beside the level is the one published with it.
    if (myCopy)
        glb_game() = myCopy->game();
}

void SOAK::check()
{
    if (!myCopy) {
        fault("no level published");
        return;
    }
    for (const std::string &text : soak_checkLevel(*myCopy))
        fault(text);
}

// Plays leaving the program and coming back: save, replace the engine, restart. mySavedBytes
// outlives the old engine, so the restart in send checks that the new one loads the same level.
// Counts as two commands.
void SOAK::quit(long newSeed)
{
    COMMAND save;
    save.myAction = ACTION_SAVE;
    send(save);
    // The copy is let go before its engine is destroyed. The restart then has no older copy whose
    // holders could be counted.
    if (myCopy) {
        myCopy->decRef();
        myCopy = nullptr;
    }
    startEngine(newSeed);
    COMMAND restart;
    restart.myAction = ACTION_RESTART;
    restart.myDX = 1;
    send(restart);
}

// Writes the step, then carries it out. A quit is one line with its new seed, and its save and
// restart are not listed; other steps are four numbers, the action and its three arguments.
bool SOAK::play(const REPLAY_STEP &step)
{
    if (myRecord) {
        const COMMAND &c = step.myCommand;
        if (step.myQuit)
            std::fprintf(myRecord, "quit %ld\n", step.myNewSeed);
        else
            std::fprintf(myRecord, "%d %d %d %d\n", c.myAction, c.myDX, c.myDY, c.myDZ);
        std::fflush(myRecord);
    }
    if (step.myQuit)
        quit(step.myNewSeed);
    else
        send(step.myCommand);
    // Looks at the faults of the whole run, so after a first fault it stays false.
    return myFaults.empty();
}

bool SOAK::playReplay(const REPLAY &replay)
{
    begin(replay.mySeed);
    for (REPLAY_STEP step : replay.mySteps) {
        step.myCommand = replay_command(replay, step.myCommand, myCopy);
        if (!play(step))
            return false;
    }
    return myFaults.empty();
}

namespace
{
// The edges of the fields and of the ranges the actions give them.
int32_t extreme(std::mt19937 &rng)
{
    static const int32_t EDGES[] = {INT32_MIN,
                                    INT32_MIN + 1,
                                    -1000000,
                                    -3,
                                    -2,
                                    -1,
                                    0,
                                    1,
                                    2,
                                    3,
                                    4,
                                    5,
                                    NUM_SPELLS - 1,
                                    NUM_SPELLS,
                                    NUM_SHOPS - 1,
                                    NUM_SHOPS,
                                    NUM_ITEMS - 1,
                                    NUM_ITEMS,
                                    NUM_ACTIONS,
                                    1 << 24,
                                    INT32_MAX - 1,
                                    INT32_MAX};
    const int n = int(sizeof(EDGES) / sizeof(EDGES[0]));
    return EDGES[std::uniform_int_distribution<int>(0, n - 1)(rng)];
}
} // namespace

REPLAY_STEP SOAK::randomStep(std::mt19937 &rng)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    REPLAY_STEP step;
    COMMAND &c = step.myCommand;
    const MOB *avatar = myCopy ? myCopy->getAvatar() : nullptr;
    const int carried = avatar ? avatar->inventory().entries() : 0;
    if (!avatar || avatar->isDead()) {
        // The dead are refused every action; now and then the game starts again.
        c.myAction = pick(0, 9) ? ACTION_BUMP : ACTION_RESTART;
        c.myDX = 1;
        return step;
    }
    if (myOpenShop != MOB_NONE && pick(0, 3)) {
        // Mostly an offer the shop makes, as the menu sends it.
        std::vector<SHOP_OFFER> offers = shop_offers(myOpenShop, avatar);
        if (!offers.empty()) {
            const SHOP_OFFER &offer = offers[size_t(pick(0, int(offers.size()) - 1))];
            c = {ACTION_SHOP, offer.service, offer.price, offer.arg};
            return step;
        }
    }
    const int roll = pick(0, 999);
    if (roll < 600) {
        if (myWalkLeft-- <= 0) {
            myWalkX = pick(-1, 1);
            myWalkY = pick(-1, 1);
            myWalkLeft = pick(1, 12);
        }
        c.myAction = ACTION_BUMP;
        c.myDX = myWalkX;
        c.myDY = myWalkY;
        return step;
    }
    const int dx = pick(-1, 1), dy = pick(-1, 1);
    // An item carried, named by identity, and now and then one that is not.
    const int item =
        carried && pick(0, 9) ? avatar->inventory()(pick(0, carried - 1))->getUID() : extreme(rng);
    static const int ITEM_ACTIONS[] = {ACTION_DROP, ACTION_BREAK, ACTION_QUAFF, ACTION_EAT,
                                       ACTION_WEAR};
    if (roll < 660) {
        c.myAction = ITEM_ACTIONS[pick(0, 4)];
        c.myDX = item;
    } else if (roll < 700) {
        c.myAction = ACTION_FIRE;
        c.myDX = dx;
        c.myDY = dy;
    } else if (roll < 740) {
        c.myAction = ACTION_CAST;
        c.myDX = dx;
        c.myDY = dy;
        c.myDZ = pick(0, NUM_SPELLS);
    } else if (roll < 770) {
        c.myAction = ACTION_THROW;
        c.myDX = dx;
        c.myDY = dy;
        c.myDZ = item;
    } else if (roll < 800) {
        c.myAction = ACTION_ROTATE;
        c.myDX = pick(-1, 4);
    } else if (roll < 840) {
        c.myAction = ACTION_SEARCH;
    } else if (roll < 870) {
        c.myAction = ACTION_WAIT;
    } else if (roll < 890) {
        c.myAction = ACTION_MEDITATE;
    } else if (roll < 930) {
        c.myAction = ACTION_SHOP;
        c.myDX = pick(0, NUM_SHOPS);
        c.myDY = pick(-1, carried);
        c.myDZ = pick(-1, 3);
    } else if (roll < 945) {
        c.myAction = ACTION_EXAMINE;
        c.myDX = dx;
        c.myDY = dy;
    } else if (roll < 960) {
        c.myAction = ACTION_SAVE;
    } else if (roll < 965) {
        c.myAction = ACTION_RESTART;
        c.myDX = 1;
    } else if (roll < 967) {
        step.myQuit = true;
        step.myNewSeed = long(rng() & 0xffffffffu);
    } else if (roll < 975) {
        // Codes no player can send, and wild arguments.
        c.myAction = pick(-2, NUM_ACTIONS + 2);
        c.myDX = pick(-1000, 1000);
        c.myDY = pick(-1000, 1000);
        c.myDZ = pick(-1000, 1000);
    } else if (roll < 990) {
        // Any code, each argument at an edge of its range or of the field.
        c.myAction = pick(0, 9) ? pick(0, NUM_ACTIONS) : extreme(rng);
        c.myDX = extreme(rng);
        c.myDY = extreme(rng);
        c.myDZ = extreme(rng);
    } else if (roll < 995) {
        // Walks of many turns, to squares in and out of the level.
        static const int RUN_ACTIONS[] = {ACTION_EXPLORE, ACTION_TRAVEL, ACTION_TRAVEL_VILLAGE,
                                          ACTION_REST, ACTION_STOP};
        c.myAction = RUN_ACTIONS[pick(0, 4)];
        c.myDX = pick(-1, 40);
        c.myDY = pick(-1, 40);
        c.myDZ = pick(-1, 40);
    } else {
        c.myAction = ACTION_BUMP;
        c.myDX = dx;
        c.myDY = dy;
    }
    return step;
}

std::string SOAK::state() const
{
    return replay_describe(myCopy);
}

std::string SOAK::messages() const
{
    return myMessages->text();
}

std::string SOAK::levelBytes() const
{
    return myCopy ? myCopy->saveBytes() : std::string();
}
