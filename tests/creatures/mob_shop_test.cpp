// Paying a shop: too little gold, the last coin, and what each service delivers.
#include "walk_fixture.h"
#include "world/game_state.h"

#include "core/text.h"
#include "engine/engine.h"

#include <climits>
#include <memory>

namespace
{

// Tests pay a shop directly through the avatar's actionShop and read the outcome from the recorded
// messages, the purse and the engine's popups. SetUp therefore prepares the text table, a new game
// and an idle engine behind glbEngine before the avatar is placed.
class ShopTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
        glb_game() = GAME_STATE::newGame();
        engine = std::make_unique<ENGINE>(nullptr);
        awaitIdleEngine(*engine);
        glbEngine = engine.get();
        ROOM *r = room({"..."});
        avatar = place(MOB_AVATAR, r, 1, 0);
    }
    void TearDown() override
    {
        // The global pointer is cleared before its engine is destroyed, and the base fixture goes
        // last, the reverse of SetUp.
        glbEngine = nullptr;
        engine.reset();
        text_clear();
        WalkTest::TearDown();
    }

    // Returns the item the inventory holds after the gift, not the pointer handed to addItem, so
    // callers do not rely on that one surviving.
    ITEM *carry(ITEM_NAMES kind, int count = 1)
    {
        ITEM *item = ITEM::create(kind);
        item->setCount(count);
        avatar->addItem(item);
        return avatar->lookupItem(kind);
    }
    // Minus one means no gold is carried; 0 means an empty stack, which a purse spent to the last
    // coin leaves behind.
    int coins() const
    {
        ITEM *gold = avatar->lookupItem(ITEM_GOLD);
        return gold ? gold->getCount() : -1;
    }
    // Turns "no popup waiting" into an empty string; the text is copied into the result before the
    // local buffer goes.
    std::string nextPopup() const
    {
        BUF text = engine->getNextPopup();
        return text.isstring() ? text.buffer() : "";
    }

    std::unique_ptr<ENGINE> engine;
    MOB *avatar = nullptr;
};

TEST_F(ShopTest, TooLittleGoldCostsTheTurnAndBuysNothing)
{
    struct Case {
        const char *name;
        int gold;
        const char *message;
    };
    const Case cases[] = {
        {"no purse at all", 0, "You lack sufficient gold, having only 0 coins."},
        {"one coin short", 5, "You lack sufficient gold, having only 5 coins."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Without gold nothing is added, so the first case has no stack at all and coins() still
        // gives -1 afterwards.
        if (c.gold)
            carry(ITEM_GOLD, c.gold);
        EXPECT_TRUE(avatar->actionShop(SHOP_BUY, 6, ITEM_ARROW));
        EXPECT_EQ(count(c.message), 1);
        EXPECT_FALSE(avatar->hasItem(ITEM_ARROW));
        EXPECT_EQ(coins(), c.gold ? c.gold : -1);
    }
}

TEST_F(ShopTest, PayingEveryCoinLeavesAnEmptyStackCarried)
{
    carry(ITEM_GOLD, 6);
    EXPECT_TRUE(avatar->actionShop(SHOP_BUY, 6, ITEM_ARROW));
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(avatar->hasItem(ITEM_ARROW));
    EXPECT_EQ(avatar->lookupItem(ITEM_ARROW)->getCount(), 12);
    EXPECT_EQ(count("You receive 12 arrows."), 1);

    // Free services are delivered from the empty stack too.
    EXPECT_TRUE(avatar->actionShop(SHOP_REST, 0, 0));
    EXPECT_EQ(count("You take a short break from the pressures of adventure."), 1);
    EXPECT_EQ(coins(), 0);
}

// Health goes from 50 to 40, stays there after the unpaid rest, then rises to 46 and to 50 rather
// than 52, because healing stops at the maximum. Gold goes 10, 7, 4, and only the two paid rests
// tell of tended wounds.
TEST_F(ShopTest, RestingHealsWhatWasPaidFor)
{
    carry(ITEM_GOLD, 10);
    avatar->gainHP(-10);
    EXPECT_TRUE(avatar->actionShop(SHOP_REST, 0, 0));
    EXPECT_EQ(avatar->getHP(), 40);
    EXPECT_TRUE(avatar->actionShop(SHOP_REST, 3, 6));
    EXPECT_EQ(avatar->getHP(), 46);
    EXPECT_TRUE(avatar->actionShop(SHOP_REST, 3, 6));
    EXPECT_EQ(avatar->getHP(), 50);
    EXPECT_EQ(coins(), 4);
    EXPECT_EQ(count("You rest long and deeply.  Your wounds are tended and heal quickly."), 2);
}

TEST_F(ShopTest, RepairAndIdentifyAnswerForTheCarriedItemTheyName)
{
    carry(ITEM_GOLD, 100);
    ITEM *bow = carry(ITEM_LONG_BOW);
    bow->setBroken(true);
    ITEM *potion = carry(ITEM_YELLOW_POTION, 2);

    EXPECT_TRUE(avatar->actionShop(SHOP_REPAIR, 12, bow->getUID()));
    EXPECT_FALSE(bow->isBroken());
    EXPECT_EQ(count("Your long bow is repaired."), 1);
    // A UID that matches nothing is still charged: 100 less two repairs at 12 leaves 76, and two
    // identifications at 10 leave 56.
    EXPECT_TRUE(avatar->actionShop(SHOP_REPAIR, 12, -1));
    EXPECT_EQ(count("Thin air fails to be repaired!"), 1);
    EXPECT_EQ(coins(), 76);

    EXPECT_FALSE(potion->isMagicClassKnown());
    EXPECT_TRUE(avatar->actionShop(SHOP_IDENTIFY, 10, potion->getUID()));
    EXPECT_TRUE(potion->isMagicClassKnown());
    EXPECT_EQ(count("Your 2 yellow potions are identified."), 1);
    // Read after the identification, as the message uses the name the potion has once it is known.
    std::string named = "They are " + std::string(potion->getName().buffer()) + "!";
    EXPECT_EQ(count(named), 1) << messages.text();
    EXPECT_EQ(nextPopup(), potion->getLongDescription().buffer());
    EXPECT_TRUE(avatar->actionShop(SHOP_IDENTIFY, 10, -1));
    EXPECT_EQ(count("That is air, it is!"), 1);
    EXPECT_EQ(coins(), 56);
}

TEST_F(ShopTest, GossipPopsUpTheEldersTaleAndCuresTakeTheAilment)
{
    EXPECT_TRUE(avatar->actionShop(SHOP_GOSSIP, 0, GOSSIP_COLD));
    EXPECT_EQ(count("You patiently listen to a long spiel."), 1);
    EXPECT_EQ(nextPopup(), text_lookup("gossip", "cold").buffer());

    carry(ITEM_GOLD, 20);
    carry(ITEM_POISON);
    EXPECT_TRUE(avatar->actionShop(SHOP_CURE, 10, ITEM_POISON));
    EXPECT_FALSE(avatar->hasItem(ITEM_POISON));
    // Curing what is not there still takes the price.
    EXPECT_TRUE(avatar->actionShop(SHOP_CURE, 10, ITEM_BLIND));
    EXPECT_EQ(coins(), 0);
}

TEST_F(ShopTest, ANegativePriceIsNeverPaidOut)
{
    // Fault: a price below zero was taken from the purse, so buying made gold from nothing.
    carry(ITEM_GOLD, 3);
    // The purse stays at 3 and the arrows still come, so a price below zero counts as nothing to
    // pay.
    EXPECT_TRUE(avatar->actionShop(SHOP_BUY, -5, ITEM_ARROW));
    EXPECT_EQ(coins(), 3);
    EXPECT_TRUE(avatar->hasItem(ITEM_ARROW));
    // INT_MIN is the extreme case, as its negation does not fit in an int.
    EXPECT_TRUE(avatar->actionShop(SHOP_REST, INT_MIN, 0));
    EXPECT_EQ(coins(), 3);
}

TEST_F(ShopTest, AGossipOrAWareOutsideItsTableGivesNothing)
{
    // Fault: a code one past the end of a table read the row after it.
    EXPECT_TRUE(avatar->actionShop(SHOP_GOSSIP, 0, NUM_GOSSIPS));
    EXPECT_TRUE(avatar->actionShop(SHOP_GOSSIP, 0, -1));
    EXPECT_EQ(nextPopup(), "");
    // Counted once up front: an unknown ware must not add an entry, though the action still uses
    // the turn.
    const int kinds = avatar->inventory().entries();
    for (int kind : {int(ITEM_NONE), int(NUM_ITEMS), -1}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(avatar->actionShop(SHOP_BUY, 0, kind));
        EXPECT_EQ(avatar->inventory().entries(), kinds);
    }
}

} // namespace
