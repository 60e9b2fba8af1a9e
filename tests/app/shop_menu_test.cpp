// The shop menus: each keeper's offers and the commands paired with them, and the menu loop.
#include "frame_fixture.h"

#include "app/shop_menu.h"
#include "creatures/shop.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "world/game_state.h"

#include <string>
#include <vector>

namespace
{

// One menu line with the numbers of its command: service is sent in myDX, price in myDY and arg in
// myDZ. What arg means depends on the service: health to restore, an item kind, an item's id or a
// topic.
struct OFFER {
    std::string line;
    int service, price, arg;
};

// The interface's level copy is a small room of our own with the avatar in it.
class ShopMenuTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        glb_game() = GAME_STATE::newGame();
        // The global points at this fixture's own chooser, so TearDown() must clear it before the
        // member is destroyed.
        glbChooser = &chooser;
        ROOM *r = drawRoom(*map, {"..."});
        avatar = placeMob(MOB_AVATAR, r->buildPos(1, 0));
        map->setAvatar(avatar);
        // Borrowed without taking a reference; the MAP_HOLDER keeps the level alive. TearDown()
        // therefore just sets the pointer to null and drops no reference.
        glbMap = map.map;
        // With no quest active the elder has only the opening topic, which the tests of his offers
        // build on.
        for (bool &quest : glbQuestActive)
            quest = false;
    }
    void TearDown() override
    {
        glbMap = nullptr;
        glbChooser = nullptr;
        glbChooserActive = false;
        glbFinalPax = false;
        for (bool &quest : glbQuestActive)
            quest = false;
    }

    // The avatar's inventory holds the item afterwards. The pointer is returned so that a test can
    // ask for its name and id or take it out again.
    ITEM *carry(ITEM_NAMES kind, bool broken = false)
    {
        ITEM *item = ITEM::create(kind);
        item->setBroken(broken);
        avatar->addItem(item);
        return item;
    }
    // The menu's lines beside the commands they send; "No thank you." must close it.
    std::vector<OFFER> offersOf(MOB_NAMES keeper)
    {
        PTRLIST<COMMAND> commands;
        buildShopMenu(keeper, commands);
        // Line i and command i belong together, so the counts must agree before one index can be
        // used for both lists.
        EXPECT_EQ(commands.entries(), chooser.getNumChoices());
        std::vector<OFFER> out;
        for (int i = 0; i < commands.entries(); i++) {
            const COMMAND &c = commands(i);
            // The closing line carries ACTION_NONE. It is reported as SHOP_NONE without looking at
            // its myDX, which means nothing for that action.
            bool none = c.myAction == ACTION_NONE;
            EXPECT_TRUE(none || c.myAction == ACTION_SHOP);
            out.push_back(
                {chooser.getChoiceText(i).buffer(), none ? SHOP_NONE : c.myDX, c.myDY, c.myDZ});
        }
        // A keeper without a menu gives an empty list, and then there is no closing line to check.
        // The caller has to test the chooser itself in that case.
        if (!out.empty()) {
            EXPECT_EQ(out.back().line, "No thank you.");
            EXPECT_EQ(out.back().service, SHOP_NONE);
            // The cursor starts on the refusal, so that pressing Enter at once cannot buy
            // anything.
            EXPECT_EQ(chooser.getChoice(), int(out.size()) - 1);
            EXPECT_TRUE(glbChooserActive);
        }
        return out;
    }
    // Callers list the real offers and leave out "No thank you.", which offersOf() has already
    // checked. That is the one extra entry in the size.
    void expectOffers(MOB_NAMES keeper, const std::vector<OFFER> &want)
    {
        std::vector<OFFER> got = offersOf(keeper);
        // An ASSERT, because the loop would read past the end of a shorter list.
        ASSERT_EQ(got.size(), want.size() + 1);
        for (size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(want[i].line);
            EXPECT_EQ(got[i].line, want[i].line);
            EXPECT_EQ(got[i].service, want[i].service);
            EXPECT_EQ(got[i].price, want[i].price);
            EXPECT_EQ(got[i].arg, want[i].arg);
        }
    }

    CHOOSER chooser;
    MAP_HOLDER map;
    MOB *avatar = nullptr;
};

const char *const QUIET = "0 gold - A few moments peace and quiet";

TEST_F(ShopMenuTest, TheHealerPricesWhatIsMissing)
{
    struct Case {
        const char *name;
        int wounds;
        ITEM_NAMES ailment;
        std::vector<OFFER> offers;
    };
    // Health costs one gold a point, and the parts round down. With 3 wounds half is 1 and a
    // quarter is 0, so the quarter is not offered. With 9 they are 4 and 2.
    const Case cases[] = {
        {"at full health only quiet", 0, ITEM_NONE, {{QUIET, SHOP_REST, 0, 0}}},
        {"3 wounds: full and half, no quarter",
         3,
         ITEM_NONE,
         {{"3 gold - Full recovery", SHOP_REST, 3, 3},
          {"1 gold - Half recovery", SHOP_REST, 1, 1},
          {QUIET, SHOP_REST, 0, 0}}},
        {"9 wounds: all three",
         9,
         ITEM_NONE,
         {{"9 gold - Full recovery", SHOP_REST, 9, 9},
          {"4 gold - Half recovery", SHOP_REST, 4, 4},
          {"2 gold - Quarter recovery", SHOP_REST, 2, 2},
          {QUIET, SHOP_REST, 0, 0}}},
        {"poison",
         0,
         ITEM_POISON,
         {{"10 gold - Cure poison", SHOP_CURE, 10, ITEM_POISON}, {QUIET, SHOP_REST, 0, 0}}},
        {"blindness is 20 in the line and the price alike",
         0,
         ITEM_BLIND,
         {{"20 gold - Cure blindness", SHOP_CURE, 20, ITEM_BLIND}, {QUIET, SHOP_REST, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // gainHP() takes a change, not a new value, so the current health is subtracted. Going
        // from 3 wounds to 9 gives 50 - 9 - 47 = -6.
        avatar->gainHP(50 - c.wounds - avatar->getHP());
        ITEM *ailment = c.ailment != ITEM_NONE ? carry(c.ailment) : nullptr;
        expectOffers(MOB_HEALER, c.offers);
        if (ailment) {
            // An ailment is an item carried by the avatar. It is removed and deleted here so that
            // the next case does not also offer its cure.
            avatar->removeItem(ailment, true);
            delete ailment;
        }
    }
}

TEST_F(ShopMenuTest, TheElderIdentifiesEachUnknownPotionAndRingInInventoryOrder)
{
    // Four items, two offers: the bow is neither potion nor ring, and the blue potion's kind is
    // known already. The two that remain keep the order they were picked up in.
    ITEM *ring = carry(ITEM_GOLD_RING);
    carry(ITEM_LONG_BOW);
    ITEM *potion = carry(ITEM_YELLOW_POTION);
    ITEM *known = carry(ITEM_BLUE_POTION);
    known->markMagicClassKnown();
    // The expected lines use the name the item gives itself at this moment, so the test does not
    // depend on how an unidentified item is described.
    auto name = [](const ITEM *item) { return std::string(item->getName().buffer()); };
    // After the knife and the clothes the avatar starts with.
    expectOffers(MOB_ELDER,
                 {{"Tell me of the cave?", SHOP_GOSSIP, 0, GOSSIP_INTRO},
                  {"20 gold - Identify " + name(ring), SHOP_IDENTIFY, 20, ring->getUID()},
                  {"10 gold - Identify " + name(potion), SHOP_IDENTIFY, 10, potion->getUID()}});
}

TEST_F(ShopMenuTest, TheEldersTopicsFollowTheWorld)
{
    // Carrying this book is what brings up the question about the island. The other added topics
    // come from the three quest flags and glbFinalPax.
    carry(ITEM_BOOK_SECRETS);
    glbQuestActive[0] = glbQuestActive[1] = glbQuestActive[2] = true;
    glbFinalPax = true;
    expectOffers(MOB_ELDER, {{"Tell me of the cave?", SHOP_GOSSIP, 0, GOSSIP_INTRO},
                             {"What of the island?", SHOP_GOSSIP, 0, GOSSIP_MEDITATE},
                             {"Is the pass clearing?", SHOP_GOSSIP, 0, GOSSIP_IMPASS},
                             {"What of the cold?", SHOP_GOSSIP, 0, GOSSIP_COLD},
                             {"What of this sickness?", SHOP_GOSSIP, 0, GOSSIP_SICKNESS},
                             {"Where are the orcs?", SHOP_GOSSIP, 0, GOSSIP_ORCS}});
}

TEST_F(ShopMenuTest, EachOfTheEldersTopicsFollowsItsOwnChangeOfTheWorld)
{
    struct Case {
        const char *name;
        // An index into glbQuestActive, or -1 to leave all three flags off.
        int quest;
        bool finalPax;
        OFFER topic;
    };
    const Case cases[] = {
        {"the pass", 0, false, {"Is the pass clearing?", SHOP_GOSSIP, 0, GOSSIP_IMPASS}},
        {"the cold", 1, false, {"What of the cold?", SHOP_GOSSIP, 0, GOSSIP_COLD}},
        {"the sickness", 2, false, {"What of this sickness?", SHOP_GOSSIP, 0, GOSSIP_SICKNESS}},
        {"no magic", -1, true, {"Where are the orcs?", SHOP_GOSSIP, 0, GOSSIP_ORCS}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are written for each case, which also clears the one set by the case
        // before.
        for (int q = 0; q < 3; q++)
            glbQuestActive[q] = q == c.quest;
        glbFinalPax = c.finalPax;
        expectOffers(MOB_ELDER, {{"Tell me of the cave?", SHOP_GOSSIP, 0, GOSSIP_INTRO}, c.topic});
    }
}

TEST_F(ShopMenuTest, RepairsGoToTheKeeperOfTheirKind)
{
    carry(ITEM_LONG_BOW, true);
    // Whole, so the fletcher must not offer to repair it although bows are his trade.
    carry(ITEM_SHORT_BOW);
    carry(ITEM_CHAIN_MAIL, true);
    ITEM *knife = avatar->lookupItem(ITEM_KITCHEN_KNIFE);
    knife->setBroken(true);
    // The knife belongs to the starting kit, so its place is looked up instead of assumed. The
    // loop has no bound and relies on the knife being carried.
    int knifeAt = 0;
    while (avatar->inventory()(knifeAt) != knife)
        knifeAt++;
    // The cost comes from the item's definition and is used for both the text and the price. The
    // name is read after the item was broken, as the menu reads it.
    auto repair = [&](int i) {
        const ITEM *item = avatar->inventory()(i);
        int cost = glb_itemdefs[item->getDefinition()].repaircost;
        return OFFER{std::to_string(cost) + " gold - Repair " + item->getName().buffer(),
                     SHOP_REPAIR, cost, item->getUID()};
    };
    // The three items carried above are the last entries: the long bow third from the end, the
    // short bow next, the mail last.
    int bowAt = avatar->inventory().entries() - 3;
    int mailAt = avatar->inventory().entries() - 1;
    expectOffers(MOB_FLETCHER,
                 {{"6 gold - A dozen arrows", SHOP_BUY, 6, ITEM_ARROW}, repair(bowAt)});
    std::vector<OFFER> smith = {repair(knifeAt), repair(mailAt)};
    // The smith lists repairs in inventory order, so the expected pair is swapped if the knife
    // comes after the mail.
    if (knifeAt > mailAt)
        std::swap(smith[0], smith[1]);
    expectOffers(MOB_SMITH, smith);
}

TEST_F(ShopMenuTest, TheFletcherSellsArrowsWithoutABow)
{
    expectOffers(MOB_FLETCHER, {{"6 gold - A dozen arrows", SHOP_BUY, 6, ITEM_ARROW}});
    // The greeting in the fletcher's colour, wrapped, with a blank line before the offers.
    EXPECT_EQ(chooser.myPrequelAttr, glb_mobdefs[MOB_FLETCHER].attr);
    // At least two lines are needed, one of greeting and the blank one, before the first and the
    // last are read below.
    ASSERT_GT(chooser.getNumPrequelLines(), 1);
    EXPECT_EQ(chooser.getPrequelLine(chooser.getNumPrequelLines() - 1).strlen(), 0);
    EXPECT_LE(chooser.getPrequelLine(0).strlen(), 46);
}

TEST_F(ShopMenuTest, NoMenuForAKindWithoutAShopOrForTheDead)
{
    // The healer does keep a shop, so in the last case it is the avatar's death that prevents the
    // menu.
    struct Case {
        const char *name;
        MOB_NAMES keeper;
        bool dead;
    };
    const Case cases[] = {
        {"the farmer keeps no shop", MOB_FARMER, false},
        {"nor does a rat", MOB_RAT, false},
        {"a dead avatar", MOB_HEALER, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing revives the avatar afterwards, so the dead case has to stay last in the table.
        if (c.dead)
            avatar->gainHP(-avatar->getHP());
        EXPECT_TRUE(offersOf(c.keeper).empty());
        EXPECT_EQ(chooser.getNumChoices(), 0);
        EXPECT_EQ(chooser.getNumPrequelLines(), 0);
        EXPECT_FALSE(glbChooserActive);
    }
}

// The real menu loop on the console, against the engine's level.
class ShopLoopTest : public MessagesFrameTest
{
  protected:
    // Everything queued before has been carried out and published once the save is answered.
    int turnsAfterEngineCatchesUp()
    {
        // The save serves as a marker: it is queued behind the earlier commands, so its answer
        // means that they are done.
        glbEngine->queue(ACTION_SAVE);
        glbEngine->awaitSave(redrawWorld);
        // copyMap() hands over a reference that must be dropped. The turn count is read first,
        // while the level is certain to exist.
        MAP *published = glbEngine->copyMap();
        int turns = published->game().myGameMoves;
        published->decRef();
        return turns;
    }
};

TEST_F(ShopLoopTest, EnterAtOnceBuysNothingAndAChosenOfferIsSent)
{
    startLevel();
    redrawWorld();
    int start = turnsAfterEngineCatchesUp();

    // The key waits in the queue before runShop() starts its loop, which returns only once the
    // menu is answered.
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
    runShop(MOB_FLETCHER);
    EXPECT_FALSE(glbChooserActive);
    EXPECT_EQ(turnsAfterEngineCatchesUp(), start);

    // Escape leaves without buying too; "k" climbs from "No thank you." to the arrows.
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
    // Had the refusal been sent to the engine as a command, the turn count could have moved; it
    // must equal the one taken at the start.
    runShop(MOB_FLETCHER);
    EXPECT_EQ(turnsAfterEngineCatchesUp(), start);
    // Bought only in a shop the engine opened.
    glbEngine->shopRequest(MOB_FLETCHER);
    pushLetter('k');
    pushLetter('z');
    runWaitingShops();
    // The speed phases may pass more turns after it.
    EXPECT_GT(turnsAfterEngineCatchesUp(), start);
    // The avatar has no gold, so the sale is refused. The message shows that the order reached the
    // engine, and the check above that it still used up a turn.
    EXPECT_TRUE(messagesShow("You lack sufficient gold, having only 0 coins."));
}

TEST_F(ShopLoopTest, EveryWaitingRequestIsTakenAndThoseWithoutAShopAreDropped)
{
    startLevel();
    redrawWorld();
    glbEngine->shopRequest(MOB_FARMER);
    glbEngine->shopRequest(MOB_ELDER);
    glbEngine->shopRequest(MOB_RAT);
    // One key for three requests: the farmer's and the rat's must be dropped without waiting for
    // input, which leaves Enter for the elder's menu.
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
    runWaitingShops();
    // MOB_NONE means that no request is left, so the loop went on past the dropped ones to the end
    // of the queue.
    EXPECT_EQ(glbEngine->getNextShopper(), MOB_NONE);
    EXPECT_FALSE(glbChooserActive);
}

} // namespace
