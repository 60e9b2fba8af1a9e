// The shop menus: each keeper's greeting and offers, and the loop that sends the chosen one.
#include "app/shop_menu.h"

#include "app/interface.h"
#include "app/menu_keys.h"
#include "core/grammar.h"
#include "core/text.h"
#include "creatures/mob.h"
#include "creatures/shop_offers.h"
#include "engine/engine.h"
#include "ui/chooser.h"
#include "world/game_state.h"
#include "world/map.h"

#include <sstream>
#include <string>
#include <vector>

namespace
{

// The greeting is one paragraph in the text database; the menu is only as wide as this.
const int GREETING_WIDTH = 46;

// Breaks at spaces so no line is wider than width, unless a single word is; a blank line
// follows, between the greeting and the offers.
BUF wrapGreeting(const char *text, int width)
{
    std::string out, line;
    // Reading word by word drops the text's own line breaks and runs of spaces; a null text counts
    // as empty.
    std::istringstream words(text ? text : "");
    for (std::string word; words >> word;) {
        // No gap at the start of a line, two spaces after the end of a sentence, one otherwise.
        std::string gap = line.empty() ? "" : gram_isendsentence(line.back()) ? "  " : " ";
        // At width 46, a line of 40 with a gap of 1 still takes a word of 5 (46), while a word of
        // 6 makes 47 and starts a new line.
        if (!line.empty() && int(line.size() + gap.size() + word.size()) > width) {
            out += line + '\n';
            line.clear();
            gap.clear();
        }
        line += gap + word;
    }
    out += line + "\n\n";
    BUF result;
    result.strcpy(out.c_str());
    return result;
}

COMMAND offerCommand(const SHOP_OFFER &offer)
{
    COMMAND command;
    command.myAction = ACTION_SHOP;
    command.myDX = offer.service;
    command.myDY = offer.price;
    command.myDZ = offer.arg;
    return command;
}

} // namespace

void buildShopMenu(MOB_NAMES keeper, PTRLIST<COMMAND> &offers)
{
    glbChooser->clear();
    offers.clear();
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    std::vector<SHOP_OFFER> list = shop_offers(keeper, avatar);
    if (list.empty())
        return;
    // The greeting's key is the keeper's kind name.
    const char *name = glb_mobdefs[keeper].name;
    glbChooser->myPrequelAttr = glb_mobdefs[keeper].attr;
    glbChooser->setPrequel(
        wrapGreeting(text_lookup("shop", name).buffer(), GREETING_WIDTH).buffer());
    for (const SHOP_OFFER &offer : list) {
        glbChooser->appendChoice(offer.line.c_str());
        offers.append(offerCommand(offer));
    }
    glbChooser->appendChoice("No thank you.");
    offers.append(COMMAND());
    glbChooser->setChoice(offers.entries() - 1);
    glbChooserActive = true;
}

void runShop(MOB_NAMES keeper)
{
    PTRLIST<COMMAND> offers;
    buildShopMenu(keeper, offers);
    if (!offers.entries())
        return;
    int key;
    // A window closed during the menu ends the loop with nothing queued.
    while (readMenuKey(key)) {
        if (key == KEY_ENTER || key == KEY_SPACE || key == 'z') {
            int choice = glbChooser->getChoice();
            // A choice outside the list becomes an empty command, which is treated like declining.
            COMMAND chosen = choice >= 0 && choice < offers.entries() ? offers(choice) : COMMAND();
            if (chosen.myAction != ACTION_NONE)
                glbEngine->queue(ACTION_NAMES(chosen.myAction), chosen.myDX, chosen.myDY,
                                 chosen.myDZ);
            break;
        }
        if (key == KEY_ESCAPE || key == 'i')
            break;
    }
    // Reached from every way out of the loop; left set, the flag would have redrawWorld go on
    // drawing the menu.
    glbChooserActive = false;
}

void runWaitingShops()
{
    // The next keeper is asked for only after the menu before it has closed, so one that arrives
    // meanwhile is served in the same call.
    for (MOB_NAMES keeper = glbEngine->getNextShopper(); keeper != MOB_NONE;
         keeper = glbEngine->getNextShopper())
        runShop(keeper);
}
