// The record of a game: its text, section by section, and the file it is written to.
#include "app/morgue.h"

#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Builds the record of a game as plain text and writes it to a file of its own. morgue_text joins
// the sections in a fixed order, taking the ending, date, messages and view from the facts it is
// given and the rest from the avatar, the map and the global mana counts. morgue_deathEnding words
// a cause of death from the game state, and morgue_write finds an unused name in the folder before
// the text is written.
const size_t KEPT_MESSAGES = 50;
// Mana that makes one harm to the village; the division drops the rest, so 60 mana counts as 2 and
// 24 as none.
const int MANA_PER_HARM = 25;

std::string heading(const char *title)
{
    return std::string("\n") + title + "\n" + std::string(std::strlen(title), '-') + "\n";
}

std::string nameOf(const ITEM *item)
{
    return item ? std::string(item->getName().buffer()) : "none";
}

std::string equipment(const MOB &avatar)
{
    std::string out = heading("Equipment");
    out += "Weapon        " + nameOf(avatar.lookupWeapon()) + "\n";
    out += "Ranged        " + nameOf(avatar.lookupWand()) + "\n";
    out += "Armour        " + nameOf(avatar.lookupArmour()) + "\n";
    out += "Ring          " + nameOf(avatar.lookupRing()) + "\n";
    out += heading("Pack");
    const PTRLIST<ITEM *> &pack = avatar.inventory();
    int shown = 0;
    for (int i = 0; i < pack.entries(); i++) {
        // Items whose definition has status set are left out; a pack holding nothing else still
        // reads "nothing", because shown counts printed lines only.
        if (glb_itemdefs[pack(i)->getDefinition()].status)
            continue;
        out += "  " + nameOf(pack(i)) + "\n";
        shown++;
    }
    if (!shown)
        out += "  nothing\n";
    return out;
}

std::string times(int n)
{
    return n == 1 ? "once" : std::to_string(n) + " times";
}

std::string manaSpent()
{
    std::string out = heading("Mana spent");
    for (int spell = SPELL_NONE + 1; spell < NUM_SPELLS; spell++) {
        char row[64];
        std::snprintf(row, sizeof row, "%-14s%d\n", glb_spelldefs[spell].name, glbManaSpent[spell]);
        out += row;
    }
    const int portal = glbManaSpent[SPELL_PORTAL] / MANA_PER_HARM;
    // The two fire spells are added before dividing: 15 and 15 make 30, one harm, where dividing
    // each alone would give 0.
    const int fire =
        (glbManaSpent[SPELL_FIREBALL] + glbManaSpent[SPELL_FIRESTORM]) / MANA_PER_HARM;
    const int heal = glbManaSpent[SPELL_HEAL] / MANA_PER_HARM;
    out += "\nWhat it did to the village:\n";
    int spent = 0;
    for (int spell = SPELL_NONE + 1; spell < NUM_SPELLS; spell++)
        spent += glbManaSpent[spell];
    if (!spent)
        out += "  nothing: no mana was spent\n";
    else if (!portal && !fire && !heal)
        out += "  nothing yet: no kind of spell had 25 mana spent on it\n";
    if (portal)
        out += "  the portal spell snowed in the mountain pass " + times(portal) + "\n";
    if (fire)
        out += "  the fire spells killed a field with frost " + times(fire) + "\n";
    if (heal)
        out += "  healing made a villager sick " + times(heal) + "\n";
    return out;
}

std::string lastMessages(const std::vector<std::string> &messages)
{
    // The panel pads its lines and keeps a bare prompt for the turn to come: neither is news.
    std::vector<std::string> said;
    for (const std::string &line : messages) {
        // For a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // words is empty and the line is dropped.
        std::string words = line.substr(0, line.find_last_not_of(' ') + 1);
        if (!words.empty() && words != ">")
            said.push_back(words);
    }
    std::string out = heading("Last messages");
    // With 70 lines kept, from is 20 and the last 50 are written; comparing first keeps the
    // unsigned subtraction from wrapping on a short list.
    size_t from = said.size() > KEPT_MESSAGES ? said.size() - KEPT_MESSAGES : 0;
    for (size_t i = from; i < said.size(); i++)
        out += said[i] + "\n";
    return out;
}

std::string view(const std::vector<std::string> &rows)
{
    std::string out = heading("The view at the end");
    for (const std::string &row : rows)
        out += row.substr(0, 80) + "\n";
    return out;
}

// lstat does not follow links, so even a link pointing nowhere counts as a taken name.
bool exists(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}
} // namespace

std::string morgue_deathEnding()
{
    const GAME_STATE &game = glb_game();
    // A named killer comes first; the element is looked at only when myKiller is empty.
    if (game.myKiller[0])
        return std::string("Killed by ") + game.myKiller + ".";
    switch (game.myFatalElement) {
    case ELEMENT_POISON:
        return "Died of poison.";
    case ELEMENT_ACID:
        return "Dissolved by acid.";
    case ELEMENT_FIRE:
        return "Burnt to death.";
    case ELEMENT_COLD:
        return "Frozen to death.";
    default:
        return "Died.";
    }
}

std::string morgue_text(const MAP &map, const MOB &avatar, const MORGUE_FACTS &facts)
{
    std::string out = "The record of a game of Grevish Orcs\n";
    out += std::string(36, '=') + "\n\n";
    out += "Ending        " + facts.ending + "\n";
    out += "Ended         " + facts.date + "\n";
    out += heading("The character");
    out += character_sheet(map, avatar, facts.game);
    out += equipment(avatar);
    out += manaSpent();
    out += lastMessages(facts.messages);
    out += view(facts.view);
    return out;
}

std::string morgue_write(const std::string &folder, const std::string &stamp,
                         const std::string &text, FILE_OPS &ops)
{
    // EEXIST passes for anything of that name, so the check below must still make sure it is a
    // folder.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "The record of the game was not written: %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return "";
    }
    // A link in its place would take the record out of the game folder.
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "The record of the game was not written: %s is not a folder\n",
                     folder.c_str());
        return "";
    }
    // Two ends within a second are two records.
    std::string path = folder + "/orcvale-" + stamp + ".txt";
    // Tries the plain name, then -2 up to -99; if all are taken, path still names an existing file
    // and the next check gives up rather than replace it.
    for (int n = 2; exists(path) && n < 100; n++)
        path = folder + "/orcvale-" + stamp + "-" + std::to_string(n) + ".txt";
    if (exists(path) || !save_writeAtomically(path, text, ops))
        return "";
    return path;
}
