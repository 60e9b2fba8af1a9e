// The village keepers' offers: prices, and what the avatar's state and the world make available.
#include "creatures/shop_offers.h"

#include "core/buf.h"
#include "creatures/mob.h"
#include "defs/gossip.h"
#include "items/item.h"
#include "world/game_state.h"

namespace
{

// Builds the list of services a keeper sells to the avatar at this moment, and checks a requested
// sale against it. shop_offers looks the keeper up in KEEPERS and runs its function, which appends
// to the result through an OFFER_LIST. The functions read the avatar's inventory and hit points
// and the global quest state, and nothing is cached. shop_isOffered builds the same list again, so
// the menu and the check share one set of conditions and prices.
const int IDENTIFY_POTION_PRICE = 10;
const int IDENTIFY_RING_PRICE = 20;
const int CURE_POISON_PRICE = 10;
const int CURE_BLINDNESS_PRICE = 20;
const int ARROWS_PRICE = 6;

// Holds only a reference to the caller's vector, which must outlive it.
class OFFER_LIST
{
  public:
    explicit OFFER_LIST(std::vector<SHOP_OFFER> &offers) : myOffers(offers) {}

    void add(const std::string &line, SHOP_NAMES service, int price, int arg)
    {
        myOffers.push_back({line, service, price, arg});
    }
    // The price is put into both the text and the field from one argument, so the menu cannot show
    // a different sum from the one checked.
    void addPriced(const std::string &what, SHOP_NAMES service, int price, int arg)
    {
        add(std::to_string(price) + " gold - " + what, service, price, arg);
    }
    // The argument is the item's own identity, so two items with the same name make two separate
    // offers.
    void addPricedFor(const char *verb, const ITEM *item, SHOP_NAMES service, int price)
    {
        addPriced(std::string(verb) + " " + item->getName().buffer(), service, price,
                  item->getUID());
    }

  private:
    std::vector<SHOP_OFFER> &myOffers;
};

// Offers a repair for each broken item that passes either test. The second test may be null; an
// item passing both is still listed once.
void offerRepairs(OFFER_LIST &offers, const MOB *avatar, bool (ITEM::*kind)() const,
                  bool (ITEM::*other)() const)
{
    const PTRLIST<ITEM *> &inventory = avatar->inventory();
    for (int i = 0; i < inventory.entries(); i++) {
        const ITEM *item = inventory(i);
        bool fits = (item->*kind)() || (other && (item->*other)());
        if (!fits || !item->isBroken())
            continue;
        offers.addPricedFor("Repair", item, SHOP_REPAIR,
                            glb_itemdefs[item->getDefinition()].repaircost);
    }
}

void fletcherOffers(OFFER_LIST &offers, const MOB *avatar)
{
    // Here the argument is an item kind, not the identity of a carried item as in repairs.
    offers.addPriced("A dozen arrows", SHOP_BUY, ARROWS_PRICE, ITEM_ARROW);
    offerRepairs(offers, avatar, &ITEM::isRanged, nullptr);
}

void elderOffers(OFFER_LIST &offers, const MOB *avatar)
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
        // Only potions and rings whose class is still unknown are listed, so an item drops out
        // once its class is known.
        if (item->isMagicClassKnown() || !(item->isPotion() || item->isRing()))
            continue;
        int price = item->isPotion() ? IDENTIFY_POTION_PRICE : IDENTIFY_RING_PRICE;
        offers.addPricedFor("Identify", item, SHOP_IDENTIFY, price);
    }
}

void healerOffers(OFFER_LIST &offers, const MOB *avatar)
{
    if (avatar->hasItem(ITEM_POISON))
        offers.addPriced("Cure poison", SHOP_CURE, CURE_POISON_PRICE, ITEM_POISON);
    if (avatar->hasItem(ITEM_BLIND))
        offers.addPriced("Cure blindness", SHOP_CURE, CURE_BLINDNESS_PRICE, ITEM_BLIND);
    // Recovery costs one gold a hit point, and the same number is both price and argument. With 7
    // wounds the offers are 7, 3 and 1, as the divisions round down.
    int wounds = avatar->getDef().maxhp - avatar->getHP();
    if (wounds > 0) {
        offers.addPriced("Full recovery", SHOP_REST, wounds, wounds);
        // Small wounds would round to an offer of nothing: 1 wound gives only the full recovery,
        // and 3 wounds give 3 and 1 but no quarter.
        if (wounds / 2) {
            offers.addPriced("Half recovery", SHOP_REST, wounds / 2, wounds / 2);
            if (wounds / 4)
                offers.addPriced("Quarter recovery", SHOP_REST, wounds / 4, wounds / 4);
        }
    }
    // Added whatever the avatar's health, so the healer's list is never empty for a living avatar.
    offers.add("0 gold - A few moments peace and quiet", SHOP_REST, 0, 0);
}

void smithOffers(OFFER_LIST &offers, const MOB *avatar)
{
    offerRepairs(offers, avatar, &ITEM::isMelee, &ITEM::isArmour);
}

struct KEEPER {
    MOB_NAMES kind;
    void (*offers)(OFFER_LIST &offers, const MOB *avatar);
};
// A kind keeps a shop exactly when it has a row here; a new keeper needs its row and its offer
// function.
const KEEPER KEEPERS[] = {
    {MOB_FLETCHER, fletcherOffers},
    {MOB_ELDER, elderOffers},
    {MOB_HEALER, healerOffers},
    {MOB_SMITH, smithOffers},
};

const KEEPER *keeperOf(MOB_NAMES kind)
{
    for (const KEEPER &keeper : KEEPERS)
        if (keeper.kind == kind)
            return &keeper;
    return nullptr;
}

} // namespace

bool shop_keepsShop(MOB_NAMES keeper)
{
    return keeperOf(keeper) != nullptr;
}

std::vector<SHOP_OFFER> shop_offers(MOB_NAMES keeper, const MOB *avatar)
{
    std::vector<SHOP_OFFER> offers;
    const KEEPER *shop = keeperOf(keeper);
    // Checked before the offer functions run, as they use the avatar without testing it for null.
    if (!shop || !avatar || avatar->isDead())
        return offers;
    OFFER_LIST list(offers);
    shop->offers(list, avatar);
    return offers;
}

bool shop_isOffered(MOB_NAMES keeper, const MOB *avatar, SHOP_NAMES service, int price, int arg)
{
    // Service, price and argument must all match one current offer. If wounds fall from 7 to 6
    // after the menu was shown, a full recovery at 7 is refused, while the half at 3 still
    // matches.
    for (const SHOP_OFFER &offer : shop_offers(keeper, avatar))
        if (offer.service == service && offer.price == price && offer.arg == arg)
            return true;
    return false;
}
