// ENGINE: the turn loop, the dispatch of commands to the avatar, and the end of a used turn.
#include "engine/engine.h"

#include "core/assert.h"
#include "core/rand.h"
#include "core/text.h"
#include "core/upcall.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "creatures/shop_offers.h"
#include "engine/command_rules.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_bytes.h"

#include <cstdio>

#include <sys/stat.h>

namespace
{
// A menu names what it saw on a copy of the level, which may be a turn old: an item it saw
// that is no longer carried, or an offer no longer made, is refused with a word to the player.
ITEM *stillCarried(const MOB *avatar, int uid)
{
    ITEM *item = avatar->carriedItem(uid);
    if (!item)
        msg_report("You no longer carry that.  ");
    return item;
}

// A spell is cast from its book; the spell menu lists those of the books carried.
bool stillKnown(const MOB *avatar, SPELL_NAMES spell)
{
    ITEM_NAMES book = spell == SPELL_NONE ? ITEM_NONE : glb_spelldefs[spell].book;
    if (book != ITEM_NONE && avatar->hasItem(book))
        return true;
    msg_report("You no longer carry the book of that spell.  ");
    return false;
}

bool stillOffered(MOB_NAMES shop, const MOB *avatar, const COMMAND &command)
{
    if (shop_isOffered(shop, avatar, SHOP_NAMES(command.myDX), command.myDY, command.myDZ))
        return true;
    msg_report("That is no longer on offer.  ");
    return false;
}

SPELL_NAMES spellOf(int code)
{
    return code > SPELL_NONE && code < NUM_SPELLS ? SPELL_NAMES(code) : SPELL_NONE;
}

// A depth the save file could not hold starts the first level instead.
int depthOf(int code)
{
    return code >= 1 && code <= SAVE_MAX_QUANTITY ? code : 1;
}
} // namespace

MOB *ENGINE::liveAvatar() const
{
    return myLiveMap ? myLiveMap->getAvatar() : nullptr;
}

void ENGINE::mainLoop()
{
    ORC_ASSERT(myEngineThread.load() == std::thread::id());
    myEngineThread = std::this_thread::get_id();
    GAME_SCOPE playing(myGame);
    rand_setseed(mySeed);
    bool newTurn = true;
    // Commands carried out since the engine last waited for one.
    long performed = 0;
    while (!myStopping) {
        // The speed phases may take the avatar's turn: it passes without a command. The check
        // changes the avatar even when it takes no turn, so it comes before the publication.
        bool forced = false;
        if (newTurn) {
            MOB *avatar = liveAvatar();
            forced = avatar && avatar->aiForcedAction();
            if (!forced)
                msg_newturn();
        }
        // The one publication of each pass: nothing between it and the next command changes
        // the level.
        updateMap();
        if (forced) {
            endTurn(COMMAND(), true);
            continue;
        }
        COMMAND command;
        if (myRunning) {
            if (!myQueue.waitAndRemoveFor(command, myRunPaceMs)) {
                newTurn = stepRun() && myLiveMap;
                if (newTurn)
                    endTurn(runTurnCommand(), false);
                judgeRunTurn();
                continue;
            }
            // Whatever the player does next, the run gives way to it.
            stopRun();
        } else {
            // A run is counted once, when it ends.
            myCommandsDone.fetch_add(performed, std::memory_order_release);
            performed = 0;
            myQueue.waitAndRemove(command);
        }
        if (myStopping)
            return;
        newTurn = perform(command) && myLiveMap;
        performed++;
        // Bad data stops the engine; the interface ends the program.
        if (myFaulted.load(std::memory_order_relaxed))
            return;
        if (newTurn)
            endTurn(command, false);
        judgeRunTurn();
    }
}

bool ENGINE::perform(const COMMAND &command)
{
    // The shop a chat opened sells until the avatar does anything but buy: its menu's choice
    // comes after the chat, and the choice of a second chat's menu after the first one's.
    const MOB_NAMES shop =
        command.myAction == ACTION_SHOP ? myOpenShop.load() : myOpenShop.exchange(MOB_NONE);
    // Whoever sent it (a key, a menu, a replay file), nothing out of range goes further.
    if (!command_inRange(command))
        return spendTurn(false);
    switch (command.myAction) {
    case ACTION_RESTART:
        rebuild(depthOf(command.myDX));
        return false;
    case ACTION_BUMP:
    case ACTION_SEARCH:
    case ACTION_FIRE:
    case ACTION_CAST:
    case ACTION_THROW:
    case ACTION_MEDITATE:
    case ACTION_SHOP:
    case ACTION_DROP:
    case ACTION_BREAK:
    case ACTION_QUAFF:
    case ACTION_EAT:
    case ACTION_WEAR:
        return performByAvatar(command, shop);
    case ACTION_ROTATE: {
        // The dead may still turn their view. A turned view puts other squares on the screen,
        // so the sight is computed again though no time passes.
        MOB *avatar = liveAvatar();
        if (!avatar)
            return false;
        bool used = avatar->actionRotate(command.myDX);
        myLiveMap->rebuildFOV();
        return used;
    }
    case ACTION_WAIT:
        return true;
    case ACTION_EXPLORE:
    case ACTION_TRAVEL:
    case ACTION_TRAVEL_VILLAGE:
    case ACTION_REST:
        return startRun(command);
    case ACTION_STOP:
        return false;
    case ACTION_SAVE:
        save();
        return false;
    default:
        return false;
    }
}

bool ENGINE::needsLivingAvatar(MOB *avatar)
{
    if (!avatar) {
        msg_newturn();
        return false;
    }
    if (avatar->isDead()) {
        msg_report("Dead people can't move.  ");
        return false;
    }
    return true;
}

// A refused action starts a new line of messages and costs nothing.
bool ENGINE::spendTurn(bool used)
{
    if (!used)
        msg_newturn();
    return used;
}

bool ENGINE::performByAvatar(const COMMAND &command, MOB_NAMES shop)
{
    MOB *avatar = liveAvatar();
    if (!needsLivingAvatar(avatar))
        return false;
    switch (command.myAction) {
    case ACTION_BUMP:
        return spendTurn(avatar->actionBump(command.myDX, command.myDY));
    case ACTION_SEARCH:
        return spendTurn(avatar->actionSearch(false));
    case ACTION_FIRE:
        return spendTurn(avatar->actionFire(command.myDX, command.myDY));
    case ACTION_CAST:
        if (!stillKnown(avatar, spellOf(command.myDZ)))
            return spendTurn(false);
        return spendTurn(avatar->actionCast(spellOf(command.myDZ), command.myDX, command.myDY));
    case ACTION_THROW: {
        ITEM *item = stillCarried(avatar, command.myDZ);
        return spendTurn(item && avatar->actionThrow(item, command.myDX, command.myDY));
    }
    case ACTION_MEDITATE:
        return spendTurn(avatar->actionMeditate());
    case ACTION_SHOP:
        if (!stillOffered(shop, avatar, command))
            return spendTurn(false);
        return spendTurn(avatar->actionShop(SHOP_NAMES(command.myDX), command.myDY, command.myDZ));
    case ACTION_DROP:
    case ACTION_BREAK:
    case ACTION_QUAFF:
    case ACTION_EAT:
    case ACTION_WEAR: {
        ITEM *item = stillCarried(avatar, command.myDX);
        return spendTurn(item && performItemAction(avatar, command.myAction, item));
    }
    default:
        return false;
    }
}

void ENGINE::endTurn(const COMMAND &command, bool forced)
{
    MOB *avatar = liveAvatar();
    bool searched = command.myAction == ACTION_SEARCH || command.myAction == ACTION_REST;
    if (avatar && !forced && !searched)
        avatar->setSearchPower(0);
    if (avatar && !avatar->isDead()) {
        checkDelusionEnd();
        if (!avatar->isDead())
            myLiveMap->rebuildFOV();
    }
    myLiveMap->doMoveNPC();
    spd_inctime();
    myLiveMap->rebuildFOV();
    myTurnsPlayed.fetch_add(1, std::memory_order_release);
    warnOfLowHealth();
}

void ENGINE::warnOfLowHealth()
{
    MOB *avatar = liveAvatar();
    if (!avatar || avatar->isDead())
        return;
    bool low = avatar->getHP() * 3 < avatar->getDef().maxhp;
    if (low && !myHealthLow)
        msg_report("Your health is low!");
    myHealthLow = low;
}

void ENGINE::checkDelusionEnd()
{
    if (!glbDelusion || myLiveMap->getNumOrcs())
        return;
    // The fade is asked for before the text is queued, so the interface that takes the text
    // already knows of the fade.
    if (VIEW_HOOK *hook = UPCALL<VIEW_HOOK>::get())
        hook->fadeFromWhite();
    popupText(text_lookup("game", "killorc"));
    glbDelusion = 0;
}

long ENGINE::seedNewGame()
{
    // Whatever the engine drew before the first game must not change it.
    long seed = mySeed;
    if (myFirstGame)
        rand_setseed(seed);
    else
        seed = rand_getseed();
    myFirstGame = false;
    return seed;
}

void ENGINE::rebuild(int depth)
{
    long seed = seedNewGame();
    if (myLiveMap) {
        myLiveMap->decRef();
        myLiveMap = nullptr;
    }
    int fromSave = 1;
    myGameSeed = -1;
    myTurnsPlayed = 0;
    myHealthLow = false;
    myLoadRefusal = SAVE_REFUSAL();
    myLiveMap = MAP::load(MAP::SAVE_FILE, &myLoadRefusal);
    if (!myLiveMap) {
        fromSave = 0;
        myGame = GAME_STATE::newGame();
        MOB *avatar = MOB::create(MOB_AVATAR);
        myLiveMap = new MAP(depth, avatar, myDisplay);
        if (!myLiveMap->buildFault().empty()) {
            stopOnFault(avatar);
            return;
        }
        myGameSeed = seed;
        // A resumed game did not come from this seed, so only a new one names it.
        std::fprintf(stderr, "orcvale: the seed of this game is %ld (--seed %ld replays it)\n",
                     seed, seed);
    }
    myLiveMap->incRef();
    myLiveMap->setDisplay(myDisplay);
    myLiveMap->rebuildFOV();
    // Published before the answer, so that whoever waited for it finds the new level.
    updateMap();
    myRebuildQueue.append(fromSave);
}

void ENGINE::stopOnFault(MOB *avatar)
{
    myFault = myLiveMap->buildFault();
    // An unfinished level holds no avatar; nor is it ever published.
    if (myLiveMap->getAvatar() != avatar)
        delete avatar;
    delete myLiveMap;
    myLiveMap = nullptr;
    myFaulted.store(true, std::memory_order_release);
}

void ENGINE::save()
{
    // A dead avatar is never saved, so a death cannot be undone by quitting. A failed save
    // has said why on standard error and left the previous one.
    MOB *avatar = liveAvatar();
    std::string fault;
    if (avatar && !avatar->isDead() && saveIsHeld()) {
        fault = "the saved game found there could not be read nor moved aside, and it is not "
                "written over";
        std::fprintf(stderr, "Could not save %s: %s\n", MAP::SAVE_FILE, fault.c_str());
    } else if (avatar && !avatar->isDead()) {
        (void)myLiveMap->save(MAP::SAVE_FILE, FILE_OPS::system(), &fault);
    }
    mySaveFault = BUF();
    if (!fault.empty())
        mySaveFault.strcpy(fault.c_str());
    mySaveQueue.append(0);
}

bool ENGINE::saveIsHeld() const
{
    // Held only while what could not be moved is still there.
    struct stat st;
    return !myLoadRefusal.why.empty() && myLoadRefusal.keptAs.empty() &&
           lstat(MAP::SAVE_FILE, &st) == 0;
}
