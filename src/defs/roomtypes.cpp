// The room type table, one row per ROOMTYPE_NAMES value.
#include "defs/roomtypes.h"

#include <iterator>

namespace
{

// Supplies the constants that decide how a room of each type is stocked, coloured and looted. Each
// row of the table points to one of the item lists above it and stores no length, so ITEM_NONE has
// to close every list. Types with nothing guaranteed share a list holding just that end mark,
// which spares readers a null check.
constexpr ITEM_NAMES theNothing[] = {ITEM_NONE};
constexpr ITEM_NAMES theDepth1Kit[] = {ITEM_STONE_DAGGER, ITEM_NONE};
constexpr ITEM_NAMES theDepth2Kit[] = {ITEM_BRONZE_SHORT_SWORD, ITEM_LEATHER_ARMOUR, ITEM_NONE};
constexpr ITEM_NAMES theDepth3Kit[] = {ITEM_SHORT_SWORD, ITEM_STUDDED_LEATHER, ITEM_CRUDE_BOW,
                                       ITEM_NONE};
constexpr ITEM_NAMES theDepth4Kit[] = {ITEM_LONG_SWORD, ITEM_CHAIN_MAIL, ITEM_SHORT_BOW, ITEM_NONE};
constexpr ITEM_NAMES theDepth5Kit[] = {ITEM_CRYSTAL_SWORD, ITEM_PLATEMAIL, ITEM_LONG_BOW,
                                       ITEM_NONE};

} // namespace

// Rows are found by position, so they must follow the enum. ROOMTYPE_DEPTH3, for example, asks for
// at least 1 gold pile, 1 item and 3 creatures.
constexpr ROOMTYPE_DEF glb_roomtypedefs[] = {
    // ROOMTYPE_NONE
    {"x", 0, 1, 1, 3, {192, 192, 192}, ITEM_NONE, 0, true, true, theNothing},
    // ROOMTYPE_VILLAGE
    {"village", 0, 0, 0, 0, {192, 192, 192}, ITEM_NONE, 0, false, false, theNothing},
    // ROOMTYPE_DEPTH1
    {"r", 1, 1, 1, 3, {192, 128, 64}, ITEM_BOOK_SECRETS, 5, true, true, theDepth1Kit},
    // ROOMTYPE_DEPTH2
    {"r", 2, 1, 1, 3, {192, 128, 192}, ITEM_BOOK_TRANSMIGRATION, 5, true, true, theDepth2Kit},
    // ROOMTYPE_DEPTH3
    {"r", 3, 1, 1, 3, {128, 192, 128}, ITEM_BOOK_CONFLAGRATION, 5, true, true, theDepth3Kit},
    // ROOMTYPE_DEPTH4
    {"r", 4, 1, 1, 3, {192, 192, 128}, ITEM_BOOK_RECTIFICATION, 5, true, true, theDepth4Kit},
    // ROOMTYPE_DEPTH5
    {"r", 5, 1, 1, 3, {128, 128, 192}, ITEM_BOOK_INCINERATION, 5, true, true, theDepth5Kit},
    // ROOMTYPE_FINAL
    {"r", 0, 0, 0, 0, {192, 192, 192}, ITEM_BOOK_SILENCE, 5, true, false, theNothing},
};
// This catches a missing row, but not two rows that have been swapped.
static_assert(std::size(glb_roomtypedefs) == NUM_ROOMTYPES,
              "one room type row per ROOMTYPE_NAMES value");
