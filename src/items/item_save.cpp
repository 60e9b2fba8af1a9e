// ITEM: the item record of the save file.
#include "items/item.h"

#include "world/save_bytes.h"

#include <memory>

// Writes and reads an item as a record of fixed field order, which save and load must keep alike.
// load reads every field before it asks the reader once whether all went well.
void ITEM::save(SAVE_WRITER &out) const
{
    out.int32(myDefinition);
    myPos.save(out);
    out.int32(myCount);
    out.int32(myTimer);
    out.int32(myUID);
    out.int32(mySpareInt);
    out.flagByte(myBroken);
    out.flagByte(myEquipped);
    out.int32(myMobType);
}

ITEM *ITEM::load(SAVE_READER &in)
{
    // Owns the item until release, so both early returns free it.
    std::unique_ptr<ITEM> item(new ITEM);
    item->myDefinition = ITEM_NAMES(in.range(0, NUM_ITEMS - 1, "an item's kind is unknown"));
    item->myPos = POS::load(in);
    item->myCount = in.range(0, SAVE_MAX_QUANTITY, "an item's count is out of range");
    item->myTimer = in.range(-1, SAVE_MAX_QUANTITY, "an item's timer is out of range");
    // The top value is left out because glb_reportUID stores id + 1, which must still fit an int.
    item->myUID = in.range(0, INT32_MAX - 1, "an item's id is out of range");
    item->mySpareInt = in.int32();
    item->myBroken = in.flagByte();
    item->myEquipped = in.flagByte();
    item->myMobType = MOB_NAMES(in.range(0, NUM_MOBS - 1, "an item's creature kind is unknown"));
    // Comes before the kind is used as an index into glb_itemdefs.
    if (!in.ok())
        return nullptr;
    // Stacking adds timers only between timed items, and a kind is timed or not for good.
    if ((item->myTimer < 0) != (glb_itemdefs[item->myDefinition].timer < 0)) {
        in.fail("an item's timer does not suit its kind");
        return nullptr;
    }
    return item.release();
}
