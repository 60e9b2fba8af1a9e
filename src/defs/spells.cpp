// The spell table, one row per SPELL_NAMES value.
#include "defs/spells.h"

#include <iterator>

constexpr SPELL_DEF glb_spelldefs[] = {
    {"none", 0, ITEM_NONE, false},                   // SPELL_NONE
    {"Portal", 4, ITEM_BOOK_TRANSMIGRATION, true},   // SPELL_PORTAL
    {"Fireball", 4, ITEM_BOOK_CONFLAGRATION, true},  // SPELL_FIREBALL
    {"Heal", 1, ITEM_BOOK_RECTIFICATION, false},     // SPELL_HEAL
    {"Firestorm", 10, ITEM_BOOK_INCINERATION, true}, // SPELL_FIRESTORM
};
static_assert(std::size(glb_spelldefs) == NUM_SPELLS, "one spell row per SPELL_NAMES value");
