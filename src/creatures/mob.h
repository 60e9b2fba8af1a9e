// MOB: every creature of the level, the avatar included.
#pragma once

#include "core/ptrlist.h"
#include "creatures/yell.h"
#include "defs/glbdef.h"
#include "world/pos.h"

class ITEM;
class MAP;

class MOB
{
public:
    static MOB *create(MOB_NAMES kind);
    // A random monster for the depth, or null when no kind is eligible.
    static MOB *createNPC(int depth);
    // Deep: every field, and a copy of every carried item.
    MOB *copy() const;
    // Leaves its square, clears its map's avatar when it is that, destroys its inventory.
    ~MOB();

    MOB &operator=(const MOB &) = delete;

    MOB_NAMES getDefinition() const { return myDefinition; }
    const POS &getPos() const { return myPos; }
    const POS &getMeditatePos() const { return myMeditatePos; }
    const POS &getTarget() const { return myTarget; }
    const POS &getHome() const { return myHome; }
    MAP *getMap() const { return myPos.map(); }
    bool isAvatar() const;
    bool isSwallowed() const { return myIsSwallowed; }
    void setSwallowed(bool swallowed) { myIsSwallowed = swallowed; }
    int getHP() const { return myHP; }
    int getMP() const { return myMP; }
    int getUID() const { return myUID; }
    const PTRLIST<ITEM *> &inventory() const { return myInventory; }

    // Points all four positions at map; with null all four become invalid.
    void setMap(MAP *map);
    // Leaves the old square and enters the new one; no messages, no checks.
    void setPos(const POS &pos);
    void clearAllPos();
    // Relocates without checks; swallowed creatures on the square come along. With keepAngle the
    // creature keeps its facing, otherwise it takes dest's angle.
    void move(POS dest, bool keepAngle);

    // Adds n (which may be negative); clamped from above to the kind's maximum only.
    void gainMP(int n);

    // Takes ownership; merges into the first carried item it stacks with.
    void addItem(ITEM *item);
    // Adds a new item of the kind; returns the first carried item of that kind.
    ITEM *giftItem(ITEM_NAMES kind);
    ITEM *lookupItem(ITEM_NAMES kind) const;

private:
    MOB() = default;
    // Every field as it stands; the inventory is replaced by copies in copy().
    MOB(const MOB &other) = default;

    MOB_NAMES myDefinition = MOB_NONE;
    POS myPos;
    POS myMeditatePos;
    int myNumDeaths = 0;
    PTRLIST<ITEM *> myInventory;
    POS myTarget;
    int myFleeCount = 0;
    int myBoredom = 0;
    int mySpareCountdown = 0;
    bool myIsSwallowed = false;
    bool myHeardYell[NUM_YELLS] = {};
    bool myHeardYellHere[NUM_YELLS] = {};
    bool myAngeredByYell = false;
    bool mySpareFlagA = false;
    bool mySawAvatarDie = false;
    bool mySpareFlagB = false;
    unsigned myAIState = 0;
    POS myHome;
    int myHP = 0;
    int myMP = 0;
    int mySearchPower = 0;
    int myUID = -1;
    MOB *myCollisionTarget = nullptr;
    PTRLIST<MOB *> myCollisionSources;
    bool mySkipNextTurn = false;
    bool myHasDelayedMove = false;
    int myDelayedMoveIndex = -1;
    unsigned mySpareWord = 0;
};
