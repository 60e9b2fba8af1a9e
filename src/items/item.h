// ITEM: one object, stack of objects or condition, and the unique ids shared with creatures.
#pragma once

#include "defs/glbdef.h"
#include "world/pos.h"

#include <atomic>

// Next unique id to hand out; items and creatures share it. The interface reads it too.
extern std::atomic<int> glbUniqueId;

int glb_allocUID();
// Ids brought back by a loaded game never collide with new ones.
void glb_reportUID(int id);

class ITEM
{
public:
    // The int argument is unused; callers pass 0.
    static ITEM *create(ITEM_NAMES item, int unused = 0);
    // A random item for the depth; null now and then (about once in the total weight).
    static ITEM *createRandom(int depth);
    // Same unique id and position: used when a whole map is copied.
    ITEM *copy() const;
    // A duplicate with a fresh unique id.
    ITEM *createCopy() const;
    // Leaves the item list of its square first.
    ~ITEM();

    ITEM &operator=(const ITEM &) = delete;

    ITEM_NAMES getDefinition() const { return myDefinition; }
    MOB_NAMES getMobType() const { return myMobType; }
    void setMobType(MOB_NAMES kind) { myMobType = kind; }
    const POS &getPos() const { return myPos; }
    int getCount() const { return myCount; }
    void setCount(int count) { myCount = count; }
    int getTimer() const { return myTimer; }
    void setTimer(int timer) { myTimer = timer; }
    int getUID() const { return myUID; }
    bool isBroken() const { return myBroken; }
    void setBroken(bool broken) { myBroken = broken; }
    bool isEquipped() const { return myEquipped; }
    void setEquipped(bool equipped) { myEquipped = equipped; }

    // Leaves the old square's list, takes p and joins the new square's list.
    void move(POS p);
    // Forgets the square without touching any list.
    void clearAllPos() { myPos = POS(); }
    // The position's map only: used when the map holding the item is a copy.
    void setPosMap(MAP *map) { myPos.setMap(map); }

    bool canStackWith(const ITEM *other) const;
    // Untimed items add counts; timed ones add timers and keep their count.
    void combineItem(const ITEM *other);

private:
    ITEM() = default;
    ITEM(const ITEM &other) = default;

    ITEM_NAMES myDefinition = ITEM_NONE;
    MOB_NAMES myMobType = MOB_NONE;
    POS myPos;
    int myCount = 1;
    int myTimer = -1;
    int myUID = -1;
    int mySpareInt = -1;
    bool myBroken = false;
    bool myEquipped = false;
};
