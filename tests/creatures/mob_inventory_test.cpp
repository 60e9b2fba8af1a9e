// Inventory: picking up, obsolete gear, the backpack limit, dropping and using items.
#include "walk_fixture.h"

#include "world/game_state.h"

#include <atomic>
#include <memory>

namespace
{
// Puts an avatar with its starting gear equipped on a five-square floor. The messages are cleared
// last, so a test counts only what its own actions say.
class InventoryTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        floor = room({"....."});
        avatar = place(MOB_AVATAR, floor, 1, 0);
        avatar->updateEquippedItems();
        messages.clear();
    }

    // Returns what the inventory now holds of the kind, not the item made here, because adding it
    // may merge it into a stack already carried.
    ITEM *carry(ITEM_NAMES kind, bool broken = false)
    {
        ITEM *item = ITEM::create(kind);
        item->setBroken(broken);
        avatar->addItem(item);
        return avatar->lookupItem(kind);
    }
    ITEM *lay(ITEM_NAMES kind, bool broken = false)
    {
        ITEM *item = ITEM::create(kind);
        item->setBroken(broken);
        item->move(avatar->getPos());
        return item;
    }
    // Counts inventory entries, not pieces: a stack of 12 arrows counts as one.
    int carried(ITEM_NAMES kind) const
    {
        int n = 0;
        for (int i = 0; i < avatar->inventory().entries(); i++)
            n += avatar->inventory()(i)->getDefinition() == kind;
        return n;
    }
    int onFloor() const
    {
        PTRLIST<ITEM *> items;
        return avatar->getPos().allItems(items);
    }

    ROOM *floor = nullptr;
    MOB *avatar = nullptr;
};

// Sets one potion kind's true class for a test, unidentified, and puts the old one back.
struct POTION_CLASS {
    // The old values are saved in the initialisers, before the body overwrites the tables, and the
    // destructor restores them when the scope ends. In the drinking test that is once for each
    // row.
    POTION_CLASS(ITEM_NAMES kind, POTION_NAMES potion)
        : kind(kind), oldClass(glbItemMagicClass[kind]), oldIded(glbItemIded[kind])
    {
        glbItemMagicClass[kind] = potion;
        glbItemIded[kind] = false;
    }
    ~POTION_CLASS()
    {
        glbItemMagicClass[kind] = oldClass;
        glbItemIded[kind] = oldIded;
    }
    ITEM_NAMES kind;
    int oldClass;
    bool oldIded;
};
} // namespace

TEST_F(InventoryTest, ASecondSwordIsDiscardedAndMendsABrokenOne)
{
    // The sword ends broken only when both are: a whole newcomer mends a broken one carried, and a
    // broken newcomer does a whole one no harm.
    struct Case {
        const char *name;
        bool carriedBroken, newBroken, wantBroken;
        const char *mended;
    };
    const Case cases[] = {
        {"both whole", false, false, false, nullptr},
        {"the carried one broken", true, false, false, "You mend a broken long sword"},
        {"both broken", true, true, true, nullptr},
        {"the new one broken", false, true, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ITEM *sword = carry(ITEM_LONG_SWORD, c.carriedBroken);
        lay(ITEM_LONG_SWORD, c.newBroken);
        messages.clear();
        EXPECT_TRUE(avatar->actionPickup());
        EXPECT_EQ(carried(ITEM_LONG_SWORD), 1);
        EXPECT_EQ(sword->isBroken(), c.wantBroken);
        EXPECT_EQ(onFloor(), 0);
        EXPECT_EQ(count("You already have one of these, so you discard it."), 1);
        EXPECT_EQ(c.mended != nullptr, messages.text().find("You mend") != std::string::npos);
        if (c.mended) {
            // The mending must be told before the discarding.
            EXPECT_LT(messages.text().find(c.mended), messages.text().find("already have"));
        }
        EXPECT_EQ(sword->isEquipped(), !c.wantBroken);
        // Takes the sword away again, so the next row starts without one and its count of 1 holds.
        avatar->removeItem(sword, true);
        delete sword;
    }
}

TEST_F(InventoryTest, BetterGearMakesTheOldObsoleteUnlessItIsBroken)
{
    lay(ITEM_LONG_SWORD, true);
    EXPECT_TRUE(avatar->actionPickup());
    // A broken sword would beat the knife once repaired: both stay, the knife in hand.
    EXPECT_EQ(carried(ITEM_KITCHEN_KNIFE), 1);
    EXPECT_TRUE(avatar->lookupItem(ITEM_KITCHEN_KNIFE)->isEquipped());
    EXPECT_FALSE(avatar->lookupItem(ITEM_LONG_SWORD)->isEquipped());
    EXPECT_EQ(count("obsolete"), 0);

    // The broken sword has to go first, or the whole one would count as a second sword and mend it
    // instead of arriving as new gear.
    ITEM *broken = avatar->lookupItem(ITEM_LONG_SWORD);
    avatar->removeItem(broken, true);
    delete broken;
    lay(ITEM_LONG_SWORD);
    messages.clear();
    EXPECT_TRUE(avatar->actionPickup());
    EXPECT_EQ(carried(ITEM_KITCHEN_KNIFE), 0);
    EXPECT_EQ(count("You discard a kitchen knife as it is now obsolete."), 1);
    EXPECT_TRUE(avatar->lookupItem(ITEM_LONG_SWORD)->isEquipped());
    // A better weapon makes the old weapon obsolete, not the armour.
    EXPECT_TRUE(avatar->lookupItem(ITEM_CLOTHES)->isEquipped());
}

TEST_F(InventoryTest, TheSixteenthThingIsDroppedButConditionsNeverCount)
{
    // Corpses of different kinds never stack, so each is one more thing carried.
    ITEM_NAMES conditions[] = {ITEM_POISON, ITEM_HASTED, ITEM_BLIND};
    for (ITEM_NAMES kind : conditions)
        carry(kind);
    // The three conditions are added to the limit, as they take no room. The avatar's starting
    // gear does, so fewer corpses than the limit are needed to fill the pack.
    for (int kind = MOB_RAT; avatar->inventory().entries() < 3 + MOB::BACKPACK_SIZE; kind++) {
        ITEM *corpse = ITEM::create(ITEM_CORPSE);
        corpse->setMobType(MOB_NAMES(kind));
        avatar->addItem(corpse);
    }
    EXPECT_EQ(count("backpack"), 0);
    EXPECT_EQ(onFloor(), 0);

    ITEM *last = ITEM::create(ITEM_CORPSE);
    last->setMobType(MOB_AVATAR);
    avatar->addItem(last);
    EXPECT_EQ(count("Your backpack is out of room!"), 1);
    EXPECT_EQ(count("You drop "), 1);
    // The count is as before and the newcomer itself lies on the floor, so nothing older was
    // pushed out.
    EXPECT_EQ(avatar->inventory().entries(), 3 + MOB::BACKPACK_SIZE);
    PTRLIST<ITEM *> dropped;
    ASSERT_EQ(avatar->getPos().allItems(dropped), 1);
    EXPECT_EQ(dropped(0), last);
    for (ITEM_NAMES kind : conditions)
        EXPECT_EQ(carried(kind), 1) << glb_itemdefs[kind].name;
}

TEST_F(InventoryTest, DroppingUsesTheTurnEvenWhenNothingIsDropped)
{
    ITEM *ring = carry(ITEM_RUBY_RING);
    ASSERT_TRUE(avatar->actionWear(ring));
    ITEM *poison = carry(ITEM_POISON);
    // Belongs to nobody, so the test frees it at the end.
    ITEM *stray = ITEM::create(ITEM_APPLE);

    // Without an item the turn is not used and nothing is said. The carried condition and the
    // uncarried apple both use it, which makes two messages.
    EXPECT_FALSE(avatar->actionDrop(nullptr));
    EXPECT_TRUE(avatar->actionDrop(stray));
    EXPECT_TRUE(avatar->actionDrop(poison));
    EXPECT_EQ(count("You drop nothing."), 2);
    EXPECT_EQ(carried(ITEM_POISON), 1);

    EXPECT_TRUE(avatar->actionDrop(ring));
    EXPECT_EQ(count("You drop a ruby ring."), 1);
    EXPECT_EQ(carried(ITEM_RUBY_RING), 0);
    EXPECT_EQ(avatar->getPos().item(), ring);
    // A ring on the floor is worn by nobody.
    EXPECT_FALSE(ring->isEquipped());
    delete stray;
}

TEST_F(InventoryTest, DropButOneSplitsACarriedStack)
{
    ITEM *arrows = carry(ITEM_ARROW);
    arrows->setCount(5);
    EXPECT_TRUE(avatar->actionDropButOne(arrows));
    // The carried pointer keeps the single arrow; the other 5 - 1 = 4 become a stack of their own
    // on the floor.
    EXPECT_EQ(arrows->getCount(), 1);
    ASSERT_NE(avatar->getPos().item(), nullptr);
    EXPECT_EQ(avatar->getPos().item()->getCount(), 4);
    EXPECT_EQ(count("You drop 4 arrows."), 1);

    // A single arrow has nothing to spare.
    EXPECT_TRUE(avatar->actionDropButOne(arrows));
    EXPECT_EQ(arrows->getCount(), 1);
    EXPECT_EQ(avatar->getPos().item()->getCount(), 4);
}

TEST_F(InventoryTest, DropButOneOfWhatCannotBeSplitDropsNothing)
{
    // Fault: a single item split into an empty stack on the floor, and a stack not carried
    // made items from nothing.
    ITEM *apple = carry(ITEM_APPLE);
    ITEM *stray = ITEM::create(ITEM_ARROW);
    stray->setCount(6);
    ITEM *poison = carry(ITEM_POISON);
    poison->setCount(2);
    // Each fails for its own reason: the apple is a single one, the arrows are not carried, and
    // the poison is a condition, though its count of 2 could be split.
    for (ITEM *item : {apple, stray, poison}) {
        SCOPED_TRACE(item->getName().buffer());
        messages.clear();
        EXPECT_TRUE(avatar->actionDropButOne(item));
        EXPECT_EQ(count("You drop nothing."), 1);
        EXPECT_EQ(avatar->getPos().item(), nullptr);
    }
    EXPECT_EQ(apple->getCount(), 1);
    EXPECT_EQ(stray->getCount(), 6);
    EXPECT_EQ(poison->getCount(), 2);
    delete stray;
}

TEST_F(InventoryTest, QuaffingIdentifiesOnlyWhatItShows)
{
    struct Case {
        const char *name;
        POTION_NAMES potion;
        // Hit points taken before the drink, so that healing has something to show.
        int hurt;
        ITEM_NAMES carrying;
        bool wantKnown;
        const char *wantText;
    };
    const Case cases[] = {
        {"heal at full health", POTION_HEAL, 0, ITEM_NONE, false, "Nothing happens."},
        {"heal when hurt", POTION_HEAL, 20, ITEM_NONE, true, "You look healthier."},
        {"cure without poison", POTION_CURE, 0, ITEM_NONE, false, "Nothing happens."},
        {"cure of poison", POTION_CURE, 0, ITEM_POISON, true, "You are cured."},
        {"poison", POTION_POISON, 0, ITEM_NONE, true, "You are poisoned!"},
        {"poison when poisoned", POTION_POISON, 0, ITEM_POISON, false, "Nothing happens."},
        {"acid", POTION_ACID, 0, ITEM_NONE, true, "You are burned by the acid!"},
        {"speed", POTION_SPEED, 0, ITEM_NONE, true, "You speed up!"},
        {"speed when hasted", POTION_SPEED, 0, ITEM_HASTED, false, "Nothing happens."},
        {"water", POTION_WATER, 0, ITEM_NONE, false, "Nothing happens."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes red potions of the row's class and unknown again, so what an earlier row taught
        // does not decide this one.
        POTION_CLASS red(ITEM_RED_POTION, c.potion);
        // A map and drinker for each row, so poison, haste or burns do not pass to the next.
        MAP_HOLDER own;
        ROOM *r = drawRoom(*own, {"..."});
        MOB *drinker = MOB::create(MOB_AVATAR);
        drinker->setPos(r->buildPos(1, 0));
        own->setAvatar(drinker);
        drinker->gainHP(-c.hurt);
        if (c.carrying != ITEM_NONE)
            drinker->giftItem(c.carrying);
        ITEM *potions = drinker->giftItem(ITEM_RED_POTION);
        // Three, so that the stack outlives the drink and its pointer can be read afterwards.
        potions->setCount(3);
        messages.clear();
        EXPECT_TRUE(drinker->actionQuaff(potions));
        EXPECT_EQ(potions->getCount(), 2);
        EXPECT_EQ(glbItemIded[ITEM_RED_POTION], c.wantKnown);
        EXPECT_NE(messages.text().find(c.wantText), std::string::npos) << messages.text();
        const int maxhp = drinker->getDef().maxhp;
        if (c.potion == POTION_HEAL) {
            // Healing of 15 stops at the maximum: 20 below it ends 5 below, and full health stays
            // full.
            EXPECT_EQ(drinker->getHP(), std::min(maxhp - c.hurt + 15, maxhp));
        } else if (c.potion == POTION_ACID) {
            EXPECT_EQ(drinker->getHP(), maxhp - 10);
        } else if (c.potion == POTION_SPEED) {
            EXPECT_TRUE(drinker->hasItem(ITEM_HASTED));
        }
        if (c.potion == POTION_POISON && c.carrying == ITEM_NONE) {
            // Drunk poison lasts 10 longer than a newly made one, so the fresh item serves as the
            // measure and no timer value is written here.
            std::unique_ptr<ITEM> fresh(ITEM::create(ITEM_POISON));
            EXPECT_EQ(drinker->lookupItem(ITEM_POISON)->getTimer(), fresh->getTimer() + 10);
        }
    }
}

TEST_F(InventoryTest, TheLastPotionLeavesTheInventoryAndTheWrongThingsAreRefused)
{
    // Water does nothing, so the drink changes neither health nor conditions for the steps after
    // it.
    POTION_CLASS red(ITEM_RED_POTION, POTION_WATER);
    ITEM *potion = carry(ITEM_RED_POTION);
    ITEM *knife = avatar->lookupItem(ITEM_KITCHEN_KNIFE);
    ITEM *apple = carry(ITEM_APPLE);
    EXPECT_FALSE(avatar->actionQuaff(nullptr));
    EXPECT_FALSE(avatar->actionQuaff(knife));
    EXPECT_FALSE(avatar->actionEat(potion));
    EXPECT_FALSE(avatar->actionBreak(apple));
    EXPECT_EQ(count("You cannot drink a kitchen knife."), 1);
    EXPECT_EQ(count("You cannot break an apple."), 1);

    EXPECT_TRUE(avatar->actionQuaff(potion));
    EXPECT_EQ(carried(ITEM_RED_POTION), 0);
    // One event in all, so the four refusals above raised none.
    EXPECT_EQ(events.events.size(), 1u);
    EXPECT_STREQ(events.events[0].text, "*quaff*");

    // Health is lowered first, since the one point an apple gives would be lost at the maximum.
    avatar->gainHP(-5);
    int hp = avatar->getHP();
    EXPECT_TRUE(avatar->actionEat(apple));
    EXPECT_EQ(avatar->getHP(), hp + 1);
    EXPECT_EQ(carried(ITEM_APPLE), 0);
}

TEST_F(InventoryTest, OneRingIsWornAtATimeAndGearIsNotWorn)
{
    ITEM *ruby = carry(ITEM_RUBY_RING);
    ITEM *jade = carry(ITEM_GOLD_RING);
    EXPECT_TRUE(avatar->actionWear(ruby));
    EXPECT_TRUE(avatar->actionWear(jade));
    EXPECT_FALSE(ruby->isEquipped());
    EXPECT_TRUE(jade->isEquipped());
    EXPECT_EQ(count("You take off a ruby ring.  You put on a gold ring."), 1);
    // Wearing the ring already worn takes it off.
    EXPECT_TRUE(avatar->actionWear(jade));
    EXPECT_EQ(avatar->lookupRing(), nullptr);

    EXPECT_FALSE(avatar->actionWear(avatar->lookupItem(ITEM_KITCHEN_KNIFE)));
    EXPECT_FALSE(avatar->actionWear(avatar->lookupItem(ITEM_CLOTHES)));
    EXPECT_EQ(count("You already know the best weapon to use."), 1);
    EXPECT_EQ(count("You already know the best armour to wear."), 1);

    ITEM *bow = carry(ITEM_SHORT_BOW);
    // A bow cannot be worn but can be broken, and once broken it is no longer found as the ranged
    // weapon in use.
    EXPECT_FALSE(avatar->actionWear(bow));
    EXPECT_TRUE(avatar->actionBreak(bow));
    EXPECT_TRUE(bow->isBroken());
    EXPECT_EQ(avatar->lookupWand(), nullptr);
    EXPECT_EQ(count("You break a short bow."), 1);
}

TEST_F(InventoryTest, PickingUpMoreOfAStackThatMayBeManyJoinsIt)
{
    carry(ITEM_ARROW)->setCount(5);
    ITEM *more = ITEM::create(ITEM_ARROW);
    more->setCount(7);
    more->move(avatar->getPos());
    // Arrows stack, so 5 + 7 are joined to one entry of 12 instead of being discarded as a second
    // sword would be.
    EXPECT_TRUE(avatar->actionPickup(more));
    EXPECT_EQ(carried(ITEM_ARROW), 1);
    EXPECT_EQ(avatar->lookupItem(ITEM_ARROW)->getCount(), 12);
    EXPECT_EQ(count("already have one of these"), 0);
}
