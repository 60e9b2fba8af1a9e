// ROOM: the room record of the save file, and the portal records within it.
#include "world/room.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/save_bytes.h"

#include <memory>

namespace
{
// Writes a room as a plain run of fields and reads it back with checks. No field carries a tag, so
// save and load have to keep the same order: header, items, creatures, portals, tiles, flags,
// colour, transform. Distance layers are not written. The reader remembers its first failure, so
// load can read on for a stretch and test ok() at the points where a bad value would do harm.
constexpr size_t PORTAL_BYTES = 32;
// Far wider than any fragment; keeps width * height and its distance layers modest.
constexpr int32_t MAX_SIDE = 1024;
// Every flag bit a saved square can carry; sight's memory of the level is not among them.
constexpr uint8_t KNOWN_FLAGS = MAPFLAG_FOV | MAPFLAG_ONSCREEN | MAPFLAG_PORTAL | MAPFLAG_TRAP;
} // namespace

void ROOM::save(SAVE_WRITER &out) const
{
    out.int32(myId);
    out.int32(myDepth);
    out.int32(myType);
    out.int32(myWidth);
    out.int32(myHeight);
    out.int32(myItems.entries());
    for (int i = 0; i < myItems.entries(); i++)
        myItems(i)->save(out);
    out.int32(myMobs.entries());
    for (int i = 0; i < myMobs.entries(); i++)
        myMobs(i)->save(out);
    out.int32(myPortals.entries());
    for (int i = 0; i < myPortals.entries(); i++) {
        myPortals(i).mySrc.save(out);
        myPortals(i).myDst.save(out);
    }
    size_t n = size_t(squares());
    out.bytes(myTiles, n);
    for (size_t i = 0; i < n; i++)
        out.byte(myFlags[i] & KNOWN_FLAGS);
    out.bytes(myColour, sizeof(myColour));
    for (int32_t t : myTransform)
        out.int32(t);
}

size_t ROOM::saveSizeHint() const
{
    // Generous for a record of each kind: a creature's pack is saved with it.
    const size_t ITEM_BYTES = 64, MOB_BYTES = 512, PORTAL_BYTES = 64, FIXED_BYTES = 128;
    return FIXED_BYTES + size_t(myItems.entries()) * ITEM_BYTES +
           size_t(myMobs.entries()) * MOB_BYTES + size_t(myPortals.entries()) * PORTAL_BYTES +
           2 * size_t(squares());
}

ROOM *ROOM::load(SAVE_READER &in)
{
    // Owned here until the final release, so each early return destroys the half-read room.
    std::unique_ptr<ROOM> room(new ROOM);
    room->myId = in.int32();
    room->myDepth =
        in.range(-SAVE_MAX_QUANTITY, SAVE_MAX_QUANTITY, "a room's depth is out of range");
    room->myType = ROOMTYPE_NAMES(in.range(0, NUM_ROOMTYPES - 1, "a room's type is unknown"));
    int32_t w = in.range(1, MAX_SIDE, "a room's width is out of range");
    int32_t h = in.range(1, MAX_SIDE, "a room's height is out of range");
    // After a failure range gives 0, so w and h must not reach resize before this test.
    if (!in.ok())
        return nullptr;
    // Tiles and flags follow the contents: both must still fit.
    if (size_t(w) * size_t(h) * 2 > in.remaining()) {
        in.fail("a room is larger than the file");
        return nullptr;
    }
    // Storage is allocated only once the file is known to be long enough: sides of 1024 by 1024
    // need 2,097,152 bytes still to come.
    room->resize(w, h);

    // count bounds the number by the bytes left, and the loop also stops at the first damaged
    // record.
    int items = in.count(ITEM::SAVE_BYTES, "a room holds more items than the file");
    for (int i = 0; i < items && in.ok(); i++)
        if (ITEM *item = ITEM::load(in))
            room->myItems.append(item);
    int mobs = in.count(MOB::SAVE_BYTES, "a room holds more creatures than the file");
    for (int i = 0; i < mobs && in.ok(); i++)
        if (MOB *mob = MOB::load(in))
            room->myMobs.append(mob);
    int portals = in.count(PORTAL_BYTES, "a room has more portals than the file");
    for (int i = 0; i < portals && in.ok(); i++) {
        PORTAL portal;
        portal.mySrc = POS::load(in);
        portal.myDst = POS::load(in);
        room->myPortals.append(portal);
    }

    size_t n = size_t(room->squares());
    in.bytes(room->myTiles, n);
    in.bytes(room->myFlags, n);
    // Tiles serve as indices into glb_tiledefs, so a value of NUM_TILES or more would read past
    // the known tiles.
    for (size_t i = 0; i < n && in.ok(); i++) {
        if (room->myTiles[i] >= NUM_TILES)
            in.fail("a square's tile is unknown");
        if (room->myFlags[i] & ~KNOWN_FLAGS)
            in.fail("a square's flags are unknown");
    }
    in.bytes(room->myColour, sizeof(room->myColour));
    for (int32_t &t : room->myTransform)
        t = in.int32();
    // Catches whatever failed since the size check, down to the last transform value.
    if (!in.ok())
        return nullptr;
    return room.release();
}
