// GAME_STATE: its part of the save file, the values before the rooms and those after them.
#include "world/game_state.h"

#include "world/save_bytes.h"

namespace
{
// The class indexes the potion or ring table; other kinds have none.
int magicClassLimit(int kind)
{
    // Limits are inclusive, as loadHead() passes them to range(); a kind that is neither potion
    // nor ring may only hold 0.
    if (glb_itemdefs[kind].potion)
        return NUM_POTIONS - 1;
    if (glb_itemdefs[kind].ring)
        return NUM_RINGS - 1;
    return 0;
}
} // namespace

// The order of these writes is the file format: loadHead() reads the same values in the same
// order, so a change to one needs the same change in the other.
void GAME_STATE::saveHead(SAVE_WRITER &out) const
{
    out.int32(myDelusion);
    out.int32(myWasDeluded);
    out.flag32(myFinalPax);
    for (int k = 0; k < NUM_ITEMS; k++) {
        out.flag32(myItemIded[k]);
        out.int32(myItemMagicClass[k]);
    }
}

// Discovered and looted alternate for each room type, and loadTail() must read them that way. The
// array sizes are not written, so another number of room types, spells or quests changes the
// layout.
void GAME_STATE::saveTail(SAVE_WRITER &out) const
{
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        out.flag32(myRoomDiscovered[t]);
        out.flag32(myRoomLooted[t]);
    }
    for (int mana : myManaSpent)
        out.int32(mana);
    for (bool quest : myQuestActive)
        out.flag32(quest);
}

void GAME_STATE::loadHead(SAVE_READER &in)
{
    myDelusion = in.range(0, SAVE_MAX_QUANTITY, "the delusion is out of range");
    myWasDeluded = in.range(0, SAVE_MAX_QUANTITY, "the past delusion is out of range");
    myFinalPax = in.flag32();
    for (int k = 0; k < NUM_ITEMS; k++) {
        myItemIded[k] = in.flag32();
        // The limit depends on the kind, so a class valid for a potion can still be refused for a
        // ring.
        myItemMagicClass[k] = in.range(0, magicClassLimit(k), "an item class is out of range");
    }
}

void GAME_STATE::loadTail(SAVE_READER &in)
{
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        myRoomDiscovered[t] = in.flag32();
        myRoomLooted[t] = in.flag32();
    }
    for (int &mana : myManaSpent)
        mana = in.range(0, SAVE_MAX_QUANTITY, "the mana spent is out of range");
    for (bool &quest : myQuestActive)
        quest = in.flag32();
}
