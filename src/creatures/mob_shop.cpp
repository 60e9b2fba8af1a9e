// MOB: paying a village shop and receiving what was bought.
#include "creatures/mob.h"

#include "core/assert.h"
#include "core/text.h"
#include "creatures/mob_outlet.h"
#include "creatures/msg.h"
#include "defs/gossip.h"
#include "items/item.h"

namespace
{

// Charges for a village service and then carries it out. actionShop compares the price with the
// gold carried, takes the payment and goes to the branch for the service, which reads arg in its
// own way: hit points for a rest, an index for gossip, an item kind for a purchase or cure, an
// item uid for repair and identification. Too little gold ends the call before anything changes,
// though it too returns true.
ITEM *goldStack(const PTRLIST<ITEM *> &inventory)
{
    for (int i = 0; i < inventory.entries(); i++)
        if (inventory(i)->getDefinition() == ITEM_GOLD)
            return inventory(i);
    return nullptr;
}

} // namespace

bool MOB::actionShop(SHOP_NAMES service, int price, int arg)
{
    ITEM *gold = goldStack(myInventory);
    // Without a gold stack this is 0, so a service priced 0 still goes through. For a price above
    // 0, passing the test below proves that gold is not null.
    int coins = gold ? gold->getCount() : 0;
    if (coins < price) {
        BUF fmt;
        // The doubled percent sign leaves a %S for the second formatting: 12 coins give "%S <lack>
        // sufficient gold, having only 12 coins."
        fmt.sprintf("%%S <lack> sufficient gold, having only %d coins.", coins);
        formatAndReport(fmt);
        return true;
    }
    // An emptied stack stays carried, as a purse with nothing in it.
    if (price > 0)
        gold->setCount(coins - price);

    switch (service) {
    case SHOP_REST:
        if (!arg) {
            formatAndReport("%S <take> a short break from the pressures of adventure.");
        } else {
            formatAndReport("%S <rest> long and deeply.  %r wounds are tended and heal quickly.");
            gainHP(arg);
        }
        break;
    case SHOP_REPAIR:
        shopRepair(carriedItem(arg));
        break;
    case SHOP_BUY:
        shopBuy(arg);
        break;
    case SHOP_GOSSIP:
        formatAndReport("%S patiently <listen> to a long spiel.");
        if (arg >= 0 && arg < NUM_GOSSIPS)
            mob_outlet().popupText(text_lookup("gossip", glb_gossipdefs[arg]));
        break;
    case SHOP_IDENTIFY:
        shopIdentify(carriedItem(arg));
        break;
    case SHOP_CURE:
        if (ITEM *ailment = lookupItem(ITEM_NAMES(arg))) {
            removeItem(ailment, false);
            delete ailment;
        }
        break;
    case SHOP_NONE:
    case NUM_SHOPS:
        ORC_ASSERT(!"Invalid shop");
        break;
    default:
        break;
    }
    return true;
}

void MOB::shopBuy(int kind)
{
    // The kind comes in a command; one outside the table buys nothing rather than a bad item.
    if (kind <= ITEM_NONE || kind >= NUM_ITEMS)
        return;
    ITEM *item = ITEM::create(ITEM_NAMES(kind));
    formatAndReport("%S <receive> %O.", item);
    addItem(item);
}

void MOB::shopRepair(ITEM *item)
{
    if (!item) {
        formatAndReport("Thin air fails to be repaired!");
        return;
    }
    // Named as mended: "Your long bow is repaired."
    item->setBroken(false);
    formatAndReport("%r %o is repaired.", item);
    updateEquippedItems();
}

void MOB::shopIdentify(ITEM *item)
{
    if (!item) {
        formatAndReport("That is air, it is!");
        return;
    }
    bool one = item->getCount() == 1;
    formatAndReport(one ? "%r %o is identified." : "%r %o are identified.", item);
    // Marked between the two reports, so the first is made before the magic class is known, and
    // the second and the panel text after it.
    item->markMagicClassKnown();
    formatAndReport(one ? "It is %o!" : "They are %o!", item);
    mob_outlet().popupText(item->getLongDescription());
}
