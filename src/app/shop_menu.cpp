// The shop menus: each keeper's greeting and offers, and the loop that sends the chosen one.
#include "app/shop_menu.h"

#include "app/interface.h"
#include "app/menu_keys.h"
#include "core/text.h"
#include "creatures/mob.h"
#include "creatures/shop.h"
#include "engine/engine.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/grammar.h"
#include "world/map.h"
#include "world/mapglobals.h"

#include <sstream>
#include <string>

namespace
{

// Sells the keepers' services by turning a chosen menu line into a command for the engine; no gold
// or item changes here. runWaitingShops takes waiting keepers one at a time, and runShop has
// buildShopMenu find the keeper in KEEPERS and call its offer function. OFFERS adds each line and
// its command together, so the chooser's choice is also the index into the command list. That
// pairing breaks if a line is added to the chooser directly.
const int IDENTIFY_POTION_PRICE = 10;
const int IDENTIFY_RING_PRICE = 20;
const int CURE_POISON_PRICE = 10;
const int CURE_BLINDNESS_PRICE = 20;
const int ARROWS_PRICE = 6;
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

// Keeps a reference to the caller's list, which must outlive it.
class OFFERS
{
  public:
    explicit OFFERS(PTRLIST<COMMAND> &commands) : myCommands(commands) {}

    // What arg means depends on the service: an item kind to buy or cure, an inventory position to
    // repair or identify, a topic for gossip, an amount for rest.
    void add(const char *line, SHOP_NAMES service, int price, int arg)
    {
        COMMAND command;
        command.myAction = ACTION_SHOP;
        command.myDX = service;
        command.myDY = price;
        command.myDZ = arg;
        append(line, command);
    }
    // The price leads the line: "6 gold - A dozen arrows".
    void addPriced(const char *what, SHOP_NAMES service, int price, int arg)
    {
        BUF line;
        line.sprintf("%d gold - %s", price, what);
        add(line.buffer(), service, price, arg);
    }
    void addPricedFor(const char *verb, const ITEM *item, SHOP_NAMES service, int price, int arg)
    {
        BUF what;
        what.sprintf("%s %s", verb, item->getName().buffer());
        addPriced(what.buffer(), service, price, arg);
    }
    // runShop relies on a default COMMAND carrying ACTION_NONE, so choosing this line queues
    // nothing.
    void addClosing() { append("No thank you.", COMMAND()); }

  private:
    void append(const char *line, const COMMAND &command)
    {
        glbChooser->appendChoice(line);
        myCommands.append(command);
    }

    PTRLIST<COMMAND> &myCommands;
};

// An item is offered when it is broken and passes either test; other may be null when one test is
// enough.
void offerRepairs(OFFERS &offers, const MOB *avatar, bool (ITEM::*kind)() const,
                  bool (ITEM::*other)() const)
{
    const PTRLIST<ITEM *> &inventory = avatar->inventory();
    for (int i = 0; i < inventory.entries(); i++) {
        const ITEM *item = inventory(i);
        bool fits = (item->*kind)() || (other && (item->*other)());
        if (!fits || !item->isBroken())
            continue;
        int cost = glb_itemdefs[item->getDefinition()].repaircost;
        // The position in the inventory goes with the command, not the menu line, since items that
        // do not fit are skipped.
        offers.addPricedFor("Repair", item, SHOP_REPAIR, cost, i);
    }
}

void fletcherOffers(OFFERS &offers, const MOB *avatar)
{
    offers.addPriced("A dozen arrows", SHOP_BUY, ARROWS_PRICE, ITEM_ARROW);
    offerRepairs(offers, avatar, &ITEM::isRanged, nullptr);
}

// Each topic depends on its own condition, so several can be listed at once; the first is always
// there.
void elderOffers(OFFERS &offers, const MOB *avatar)
{
    offers.add("Tell me of the cave?", SHOP_GOSSIP, 0, GOSSIP_INTRO);
    if (avatar->hasItem(ITEM_BOOK_SECRETS))
        offers.add("What of the island?", SHOP_GOSSIP, 0, GOSSIP_MEDITATE);
    if (glbQuestActive[0])
        offers.add("Is the pass clearing?", SHOP_GOSSIP, 0, GOSSIP_IMPASS);
    if (glbQuestActive[1])
        offers.add("What of the cold?", SHOP_GOSSIP, 0, GOSSIP_COLD);
    if (glbQuestActive[2])
        offers.add("What of this sickness?", SHOP_GOSSIP, 0, GOSSIP_SICKNESS);
    if (glbFinalPax)
        offers.add("Where are the orcs?", SHOP_GOSSIP, 0, GOSSIP_ORCS);
    const PTRLIST<ITEM *> &inventory = avatar->inventory();
    for (int i = 0; i < inventory.entries(); i++) {
        const ITEM *item = inventory(i);
        // Only potions and rings can be identified, and those already known are left out.
        if (item->isMagicClassKnown() || !(item->isPotion() || item->isRing()))
            continue;
        int price = item->isPotion() ? IDENTIFY_POTION_PRICE : IDENTIFY_RING_PRICE;
        offers.addPricedFor("Identify", item, SHOP_IDENTIFY, price, i);
    }
}

void healerOffers(OFFERS &offers, const MOB *avatar)
{
    if (avatar->hasItem(ITEM_POISON))
        offers.addPriced("Cure poison", SHOP_CURE, CURE_POISON_PRICE, ITEM_POISON);
    if (avatar->hasItem(ITEM_BLIND))
        offers.addPriced("Cure blindness", SHOP_CURE, CURE_BLINDNESS_PRICE, ITEM_BLIND);
    int wounds = avatar->getDef().maxhp - avatar->getHP();
    if (wounds) {
        // One gold for each missing point: the same number is sent as price and as amount.
        offers.addPriced("Full recovery", SHOP_REST, wounds, wounds);
        // Halves and quarters round down and are left out at zero. With 10 points missing the
        // offers are 10, 5 and 2; with 3 they are 3 and 1; with 1 just the full recovery.
        if (wounds / 2) {
            offers.addPriced("Half recovery", SHOP_REST, wounds / 2, wounds / 2);
            if (wounds / 4)
                offers.addPriced("Quarter recovery", SHOP_REST, wounds / 4, wounds / 4);
        }
    }
    offers.add("0 gold - A few moments peace and quiet", SHOP_REST, 0, 0);
}

void smithOffers(OFFERS &offers, const MOB *avatar)
{
    offerRepairs(offers, avatar, &ITEM::isMelee, &ITEM::isArmour);
}

struct KEEPER {
    MOB_NAMES kind;
    void (*offers)(OFFERS &offers, const MOB *avatar);
};
// A keeper added here also needs a greeting in the "shop" texts under its kind name.
const KEEPER KEEPERS[] = {
    {MOB_FLETCHER, fletcherOffers},
    {MOB_ELDER, elderOffers},
    {MOB_HEALER, healerOffers},
    {MOB_SMITH, smithOffers},
};

// Null for a kind that keeps no shop.
const KEEPER *keeperOf(MOB_NAMES kind)
{
    for (const KEEPER &keeper : KEEPERS)
        if (keeper.kind == kind)
            return &keeper;
    return nullptr;
}

} // namespace

// Without a living avatar or a known keeper, offers stays empty and glbChooserActive is untouched;
// runShop takes the empty list as the sign to leave.
void buildShopMenu(MOB_NAMES keeper, PTRLIST<COMMAND> &offers)
{
    glbChooser->clear();
    offers.clear();
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    const KEEPER *shop = keeperOf(keeper);
    if (!avatar || avatar->isDead() || !shop)
        return;
    // The greeting's key is the keeper's kind name.
    const char *name = glb_mobdefs[keeper].name;
    glbChooser->myPrequelAttr = glb_mobdefs[keeper].attr;
    glbChooser->setPrequel(
        wrapGreeting(text_lookup("shop", name).buffer(), GREETING_WIDTH).buffer());
    OFFERS list(offers);
    shop->offers(list, avatar);
    list.addClosing();
    // Starts on the closing line, so pressing Enter at once buys nothing. A fletcher with nothing
    // to repair has two lines, and the choice starts at 1.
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
