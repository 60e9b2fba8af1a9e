// Item names: counts, corpses under and out of the delusion, timers, "broken", identified names.
#include "items/item.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks how an item's name is put together from its kind, count, timer, corpse, broken state and
// identification. Each test builds items through one helper and compares the raw name, the counted
// name and the name with its article. The delusion and the identification tables are global and
// change the names of existing items, so the fixture resets them before and after each test.
class ItemNames : public testing::Test
{
  protected:
    void SetUp() override
    {
        glb_game() = GAME_STATE::newGame();
        glbDelusion = 0;
    }
    void TearDown() override
    {
        glb_game() = GAME_STATE::newGame();
        glbDelusion = 0;
    }

    // Sets every field that shapes a name, since a new item takes starting values from its kind:
    // arrows come as 12 and a crude bow comes broken. A timer of -1 means untimed.
    static std::unique_ptr<ITEM> make(ITEM_NAMES kind, int count, int timer = -1,
                                      MOB_NAMES corpseOf = MOB_NONE, bool broken = false)
    {
        std::unique_ptr<ITEM> item(ITEM::create(kind));
        item->setCount(count);
        item->setTimer(timer);
        item->setMobType(corpseOf);
        item->setBroken(broken);
        return item;
    }
};

TEST_F(ItemNames, DisplayNamesWithArticles)
{
    struct Case {
        const char *what;
        ITEM_NAMES kind;
        int count, timer;
        MOB_NAMES corpseOf;
        bool broken, deluded;
        const char *name, *articleName;
    };
    // A count of 1 takes "a" or "an" by the first letter of the whole name, so a broken arrow-like
    // item would follow "broken". Other counts and timed conditions take no article, and 0 reads
    // as "no". The plural falls on the main noun, as in "books of secrets". A timer of 0 is still
    // shown, because only negative timers are untimed.
    const Case cases[] = {
        {"one arrow", ITEM_ARROW, 1, -1, MOB_NONE, false, false, "arrow", "an arrow"},
        {"a stack", ITEM_ARROW, 12, -1, MOB_NONE, false, false, "12 arrows", "12 arrows"},
        {"coins", ITEM_GOLD, 3, -1, MOB_NONE, false, false, "3 gold coins", "3 gold coins"},
        {"none left", ITEM_GOLD, 0, -1, MOB_NONE, false, false, "no gold coins", "no gold coins"},
        {"of clause", ITEM_BOOK_SECRETS, 2, -1, MOB_NONE, false, false, "2 books of secrets",
         "2 books of secrets"},
        {"rat corpse", ITEM_CORPSE, 1, -1, MOB_RAT, false, false, "rat corpse", "a rat corpse"},
        {"two corpses", ITEM_CORPSE, 2, -1, MOB_RAT, false, false, "2 rat corpses",
         "2 rat corpses"},
        {"villager corpse", ITEM_CORPSE, 1, -1, MOB_ELDER, false, false, "elder corpse",
         "an elder corpse"},
        {"villager corpse, deluded", ITEM_CORPSE, 1, -1, MOB_SMITH, false, true, "orc corpse",
         "an orc corpse"},
        {"monster corpse, deluded", ITEM_CORPSE, 1, -1, MOB_YETI, false, true, "yeti corpse",
         "a yeti corpse"},
        {"condition", ITEM_POISON, 1, 9, MOB_NONE, false, false, "Poisoned (9)", "Poisoned (9)"},
        {"expiring condition", ITEM_SLOW, 1, 0, MOB_NONE, false, false, "Slow (0)", "Slow (0)"},
        {"broken", ITEM_CRUDE_BOW, 1, -1, MOB_NONE, true, false, "broken crude bow",
         "a broken crude bow"},
        {"broken stack", ITEM_CRUDE_BOW, 2, -1, MOB_NONE, true, false, "2 broken crude bows",
         "2 broken crude bows"},
        {"broken armour", ITEM_LEATHER_ARMOUR, 1, -1, MOB_NONE, true, false,
         "broken leather armour", "a broken leather armour"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned for every row, so that a deluded row does not change the names after it.
        glbDelusion = c.deluded;
        std::unique_ptr<ITEM> item = make(c.kind, c.count, c.timer, c.corpseOf, c.broken);
        EXPECT_STREQ(item->getName().buffer(), c.name);
        EXPECT_STREQ(item->getArticleName().buffer(), c.articleName);
        // Even a stack of 12 is one "it" when a verb is chosen.
        EXPECT_EQ(item->getPerson(), VERB_IT);
    }
}

TEST_F(ItemNames, IdentifiedAppearancesTakeTheirTrueNames)
{
    std::unique_ptr<ITEM> potion = make(ITEM_RED_POTION, 2);
    std::unique_ptr<ITEM> ring = make(ITEM_ONYX_RING, 1);
    EXPECT_STREQ(potion->getName().buffer(), "2 red potions");
    EXPECT_STREQ(ring->getRawName().buffer(), "onyx ring");

    // The new game dealt these classes at random. They are overwritten before being marked known,
    // as the names expected below depend on them.
    glbItemMagicClass[ITEM_RED_POTION] = POTION_HEAL;
    glbItemMagicClass[ITEM_ONYX_RING] = RING_DEFLECTION;
    potion->markMagicClassKnown();
    ring->markMagicClassKnown();
    EXPECT_STREQ(potion->getName().buffer(), "2 heal potions");
    // The class name goes before "potion" but after "ring of".
    EXPECT_STREQ(ring->getArticleName().buffer(), "a ring of deflection");

    // Identification is per kind: another item of the appearance is known at once.
    std::unique_ptr<ITEM> other = make(ITEM_RED_POTION, 1);
    EXPECT_TRUE(other->isMagicClassKnown());
    EXPECT_STREQ(other->getRawName().buffer(), "heal potion");
    // Knowing the red potion tells nothing about the blue one.
    EXPECT_FALSE(make(ITEM_BLUE_POTION, 1)->isMagicClassKnown());
}
} // namespace
