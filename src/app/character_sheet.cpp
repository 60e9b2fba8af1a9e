// The character sheet: the avatar's numbers and what it knows, as plain text.
#include "app/character_sheet.h"

#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "items/item.h"
#include "world/map.h"
#include "world/game_state.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Shared by line(), which pads labels to this width, and character_wrap(), which indents by it, so
// a continued value stays in its column.
const int LABEL_W = 14;

// Pads the label with spaces on the right: "Health" gets eight of them, and its value starts in
// column 14 counted from 0. The buffer cuts a label at 31 characters, but the value is appended
// outside it and may be of any length.
std::string line(const char *label, const std::string &value)
{
    char head[32];
    std::snprintf(head, sizeof head, "%-*s", LABEL_W, label);
    return std::string(head) + value + "\n";
}

std::string outOf(int value, int maximum)
{
    return std::to_string(value) + " of " + std::to_string(maximum);
}

// Walks the inventory, since a condition is carried as an item whose definition has status set. A
// timer of 0 therefore reads "(1 turn left)", and an inventory without such items gives "none".
std::string conditions(const MOB &avatar)
{
    std::string out;
    for (int i = 0; i < avatar.inventory().entries(); i++) {
        const ITEM *item = avatar.inventory()(i);
        const ITEM_DEF &def = glb_itemdefs[item->getDefinition()];
        if (!def.status)
            continue;
        // A timer of t lasts t + 1 heartbeats.
        int left = item->getTimer() + 1;
        out += out.empty() ? "" : ", ";
        out += std::string(def.name) + " (" + std::to_string(left) +
               (left == 1 ? " turn left)" : " turns left)");
    }
    return out.empty() ? "none" : out;
}

// Goes through the item kinds, not the inventory, so a kind stays listed after its last item is
// gone. The flag chooses both the field that admits a kind and the table its true name comes from.
std::string knownOf(bool potions)
{
    std::string out;
    for (int kind = 0; kind < NUM_ITEMS; kind++) {
        const ITEM_DEF &def = glb_itemdefs[kind];
        if ((potions ? !def.potion : !def.ring) || !glbItemIded[kind])
            continue;
        // The class is an index into the potion or the ring table, so it is checked against that
        // table's size first; one out of range prints "?".
        int magic = glbItemMagicClass[kind];
        const char *truth = potions ? (magic >= 0 && magic < NUM_POTIONS ? glb_potiondefs[magic] : "?")
                                    : (magic >= 0 && magic < NUM_RINGS ? glb_ringdefs[magic].name : "?");
        out += out.empty() ? "" : ", ";
        out += std::string(def.name) + " = " + truth;
    }
    return out.empty() ? "none" : out;
}
} // namespace

// The village and the final block are answered before the room table is asked, so the table's
// depth counts only for the other room types.
int character_depth(const MOB &avatar)
{
    ROOMTYPE_NAMES type = avatar.getPos().roomType();
    if (type == ROOMTYPE_VILLAGE)
        return glbDelusion ? 7 : 0;
    if (type == ROOMTYPE_FINAL)
        return 6;
    return glb_roomtypedefs[type].depth;
}

int character_gold(const MOB &avatar)
{
    // No gold item at all counts as 0.
    const ITEM *gold = avatar.lookupItem(ITEM_GOLD);
    return gold ? gold->getCount() : 0;
}

std::string character_knownItems()
{
    return line("Potions known", knownOf(true)) + line("Rings known", knownOf(false));
}

std::string character_sheet(const MAP &map, const MOB &avatar, const GAME_FACTS &facts)
{
    std::string out;
    out += line("Health", outOf(avatar.getHP(), avatar.getDef().maxhp));
    out += line("Mana", outOf(avatar.getMP(), avatar.getDef().maxmp));
    out += line("Gold", std::to_string(character_gold(avatar)));
    out += line("Depth", std::to_string(character_depth(avatar)));
    out += line("Orcs left", std::to_string(map.getNumOrcs()));
    out += line("Turns played", std::to_string(facts.turns));
    out += line("Conditions", conditions(avatar));
    out += character_knownItems();
    if (facts.seed >= 0)
        out += line("Seed", std::to_string(facts.seed) + " (--seed " +
                                std::to_string(facts.seed) + " plays it again)");
    else
        out += line("Seed", "not known: the game was resumed from its save");
    return out;
}

// Cuts each line of the sheet by itself. With a limit of 48, a line of 60 characters whose last
// usable space is at 45 prints 45 characters, and the other 14 follow under an indent of 14.
std::string character_wrap(const std::string &sheet, int width)
{
    std::string out;
    // A limit of at least 22 leaves 8 columns after the indent, so each pass of the inner loop
    // uses up some text and the loop ends.
    const size_t limit = size_t(std::max(width, LABEL_W + 8));
    size_t start = 0;
    while (start < sheet.size()) {
        size_t end = sheet.find('\n', start);
        if (end == std::string::npos)
            end = sheet.size();
        std::string rest = sheet.substr(start, end - start);
        while (rest.size() > limit) {
            // The search includes position limit itself, as a space there still leaves a full line
            // before it. A space at or before column 14 belongs to the label or the indent;
            // cutting there would make no progress, so the word is split at the limit instead.
            size_t cut = rest.rfind(' ', limit);
            if (cut == std::string::npos || cut <= size_t(LABEL_W))
                cut = limit;
            out += rest.substr(0, cut) + "\n";
            size_t next = rest.find_first_not_of(' ', cut);
            rest = std::string(LABEL_W, ' ') + (next == std::string::npos ? "" : rest.substr(next));
        }
        out += rest;
        // The last line gets a newline only if the sheet had one there.
        if (end < sheet.size())
            out += "\n";
        start = end + 1;
    }
    return out;
}
