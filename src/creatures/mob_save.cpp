// MOB: the creature record of the save file, with the items it carries.
#include "creatures/mob.h"

#include "items/item.h"
#include "world/save_bytes.h"

#include <memory>

// Writes a creature as a fixed run of fields followed by its item count and items, and reads it
// back. The record has no field names, so save and load must keep the same order and widths. load
// checks ranges as it goes, but asks only at the end whether the reader failed, and then gives
// back either a whole creature or null.
void MOB::save(SAVE_WRITER &out) const
{
    out.int32(myDefinition);
    myPos.save(out);
    myMeditatePos.save(out);
    myTarget.save(out);
    myHome.save(out);
    out.int32(myHP);
    out.int32(myMP);
    out.int32(int32_t(myAIState));
    out.int32(myFleeCount);
    out.int32(myBoredom);
    out.int32(mySpareCountdown);
    out.int32(myNumDeaths);
    out.int32(myUID);
    out.int32(int32_t(mySpareWord));
    out.int32(mySearchPower);
    // This flag takes the flag32 form while the later ones use flagByte; load has to mirror the
    // difference.
    out.flag32(myIsSwallowed);
    out.flagByte(myAngeredByYell);
    out.flagByte(mySpareFlagA);
    out.flagByte(mySawAvatarDie);
    out.flagByte(mySpareFlagB);
    // The two flags of each yell are written side by side. NUM_YELLS itself is not stored, so
    // changing it changes the length of the record.
    for (int i = 0; i < NUM_YELLS; i++) {
        out.flagByte(myHeardYell[i]);
        out.flagByte(myHeardYellHere[i]);
    }
    out.int32(myInventory.entries());
    for (int i = 0; i < myInventory.entries(); i++)
        myInventory(i)->save(out);
}

namespace
{
// Counters the game raises and lowers one step at a time.
int32_t quantity(SAVE_READER &in, const char *what)
{
    // Negative values pass as well, down to the same size as the upper limit.
    return in.range(-SAVE_MAX_QUANTITY, SAVE_MAX_QUANTITY, what);
}
} // namespace

MOB *MOB::load(SAVE_READER &in)
{
    // Owns the half-read creature, so the early return frees it; release hands ownership to the
    // caller.
    std::unique_ptr<MOB> mob(new MOB);
    // Kind 0 is refused along with anything from NUM_MOBS up.
    mob->myDefinition = MOB_NAMES(in.range(1, NUM_MOBS - 1, "a creature's kind is unknown"));
    mob->myPos = POS::load(in);
    mob->myMeditatePos = POS::load(in);
    mob->myTarget = POS::load(in);
    mob->myHome = POS::load(in);
    mob->myHP = quantity(in, "a creature's health is out of range");
    mob->myMP = quantity(in, "a creature's mana is out of range");
    // Read without a range check: any 32-bit pattern is accepted and goes back to the unsigned
    // form that save cast from.
    mob->myAIState = unsigned(in.int32());
    mob->myFleeCount = quantity(in, "a creature's flight count is out of range");
    mob->myBoredom = quantity(in, "a creature's boredom is out of range");
    mob->mySpareCountdown = quantity(in, "a creature's countdown is out of range");
    mob->myNumDeaths = quantity(in, "a creature's death count is out of range");
    mob->myUID = in.range(0, INT32_MAX - 1, "a creature's id is out of range");
    mob->mySpareWord = unsigned(in.int32());
    mob->mySearchPower = quantity(in, "a creature's search power is out of range");
    mob->myIsSwallowed = in.flag32();
    mob->myAngeredByYell = in.flagByte();
    mob->mySpareFlagA = in.flagByte();
    mob->mySawAvatarDie = in.flagByte();
    mob->mySpareFlagB = in.flagByte();
    for (int i = 0; i < NUM_YELLS; i++) {
        mob->myHeardYell[i] = in.flagByte();
        mob->myHeardYellHere[i] = in.flagByte();
    }
    int carried = in.count(ITEM::SAVE_BYTES, "a creature carries more items than the file holds");
    // Stops at the first failed read instead of working through the rest of the claimed count.
    for (int i = 0; i < carried && in.ok(); i++) {
        ITEM *item = ITEM::load(in);
        if (item)
            mob->myInventory.append(item);
    }
    if (!in.ok())
        return nullptr;
    return mob.release();
}
