// ITEM: one object, stack of objects or condition, and the unique ids shared with creatures.
#pragma once

#include "core/arena.h"
#include "core/buf.h"
#include "core/dpdf.h"
#include "core/grammar.h"
#include "defs/glbdef.h"
#include "world/pos.h"

#include <cstddef>

// The next unique id of the calling thread's game; items and creatures share it.
int glb_allocUID();
// Ids brought back by a loaded game never collide with new ones.
void glb_reportUID(int id);

class SAVE_READER;
class SAVE_WRITER;

class ITEM
{
  public:
    // The int argument is unused; callers pass 0.
    static ITEM *create(ITEM_NAMES item, int unused = 0);
    // A random item for the depth; null now and then (about once in the total weight).
    static ITEM *createRandom(int depth);
    // Same unique id and position: used when a whole map is copied, then in its arena.
    ITEM *copy(ARENA *arena = nullptr) const;
    // A duplicate with a fresh unique id.
    ITEM *createCopy() const;
    // Leaves the item list of its square first.
    ~ITEM();

    ITEM &operator=(const ITEM &) = delete;

    // An item from an arena is deleted as any other.
    static void *operator new(size_t size) { return ARENA::allocate(size, nullptr); }
    static void *operator new(size_t size, ARENA *arena) { return ARENA::allocate(size, arena); }
    static void operator delete(void *item, size_t size) { ARENA::deallocate(item, size); }
    static void operator delete(void *item, ARENA *) { ARENA::deallocate(item, sizeof(ITEM)); }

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
    int getSpareInt() const { return mySpareInt; }
    void setSpareInt(int value) { mySpareInt = value; }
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
    // True when the item expires now; a timer of t lasts t + 1 heartbeats.
    bool runHeartbeat();

    // The identification of the calling thread's game.
    int getMagicClass() const;
    bool isMagicClassKnown() const;
    void markMagicClassKnown();

    bool isPotion() const;
    bool isRing() const;
    bool isFood() const;
    bool isMelee() const;
    bool isRanged() const;
    bool isArmour() const;
    int getAC() const;
    void getWeaponStats(int &spread, int &accuracy, int &bonus) const;
    void getRangeStats(int &range, int &spread, int &roll, int &area) const;
    int getRangeRange() const;
    void getLook(unsigned char &symbol, ATTR_NAMES &attr) const;
    VERB_PERSON getPerson() const { return VERB_IT; }

    DPDF getMeleeDPDF() const;
    DPDF getRangeDPDF() const;

    // The table name, or the true name once the appearance is identified.
    BUF getRawName() const;
    // With corpse kind, timer, "broken" and count: "12 arrows", "rat corpse", "Poisoned (9)".
    BUF getName() const;
    BUF getArticleName() const;
    // Damage, range, armour and ring lines; empty for items without statistics.
    BUF getDetailedDescription() const;
    // Name, statistics and the item's text, as shown when the player examines it.
    BUF getLongDescription() const;

    // item_save.cpp: the item record of the save file.
    static constexpr size_t SAVE_BYTES = 42;
    void save(SAVE_WRITER &out) const;
    // Null when the record is damaged; the reader says why. The id is not reported yet.
    static ITEM *load(SAVE_READER &in);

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
