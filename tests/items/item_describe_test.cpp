// Item statistics lines and long descriptions, against a small text database of our own.
#include "core/text.h"
#include "items/item.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Checks what an item tells the player about itself, from its figures up to the whole description.
// The first two tests load no text: they compare the statistics lines and the damage distributions
// behind them. The fixture then loads a few text entries, so that the long description can join
// name, statistics and text. Identification and the delusion are global state, so they are set
// before an item is described and reset afterwards.
TEST(ItemStats, LinesForWeaponsBowsArmourAndRings)
{
    glb_game() = GAME_STATE::newGame();
    struct Case {
        ITEM_NAMES kind;
        int ringClass; // -1: not identified
        const char *want;
    };
    // The five figures fit the lowest value, the three quartiles and the highest. For the bow the
    // chances of at most 0 to 5 are 0.025, 0.225, 0.425, 0.625, 0.825 and 1, so the quartiles fall
    // on 2, 3 and 4.
    const Case cases[] = {
        // 23..49 uniform: the lowest and highest blows of the sword.
        {ITEM_CRYSTAL_SWORD, -1, "Accuracy: 100\nDamage: \n23..29..36..43..49\n"},
        // Thinned to half, but only the damaging blows are shown.
        {ITEM_KITCHEN_KNIFE, -1, "Accuracy: 50\nDamage: \n1..1..2..3..3\n"},
        {ITEM_CRUDE_BOW, -1, "Range: 5\nDamage:\n0..2..3..4..5\n"},
        {ITEM_LEATHER_ARMOUR, -1, "Armour: 25\n"},
        {ITEM_CLOTHES, -1, "Armour: 1\n"},
        {ITEM_APPLE, -1, ""},
        {ITEM_RUBY_RING, -1, ""},
        {ITEM_RUBY_RING, RING_RESISTCOLD, "Cold Resist: 50\n"},
        {ITEM_RUBY_RING, RING_VULNACID, "Acid Vulnerable: 25\n"},
        {ITEM_RUBY_RING, RING_DEFLECTION, "Deflection: 50\n"},
        {ITEM_RUBY_RING, RING_MAGNETIC, "Deflection: -25\n"},
        {ITEM_RUBY_RING, RING_SEARCHING, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << glb_itemdefs[c.kind].name << " " << c.ringClass);
        std::unique_ptr<ITEM> item(ITEM::create(c.kind));
        // Written for every row, because the ruby ring comes back both unidentified and
        // identified.
        glbItemIded[c.kind] = c.ringClass >= 0;
        if (c.ringClass >= 0)
            glbItemMagicClass[c.kind] = c.ringClass;
        BUF stats = item->getDetailedDescription();
        EXPECT_STREQ(stats.buffer(), c.want);
    }
    glb_game() = GAME_STATE::newGame();
}

TEST(ItemDamage, DistributionsFollowTheRow)
{
    std::unique_ptr<ITEM> knife(ITEM::create(ITEM_KITCHEN_KNIFE));
    // The melee distribution includes the misses: accuracy 50 puts one half on 0, and the other
    // half is shared evenly by 1, 2 and 3.
    DPDF blow = knife->getMeleeDPDF();
    EXPECT_DOUBLE_EQ(blow.probability(0), 0.5);
    EXPECT_DOUBLE_EQ(blow.probability(3), 0.5 / 3);
    EXPECT_EQ(blow.getMax(), 3);

    std::unique_ptr<ITEM> bow(ITEM::create(ITEM_CRUDE_BOW));
    DPDF shot = bow->getRangeDPDF();
    // 0..4 uniform plus the best of three rolls of 0..1 (1 unless all three are 0).
    EXPECT_EQ(shot.getMin(), 0);
    EXPECT_EQ(shot.getMax(), 5);
    // A shot of 0 needs the 0 among five values and three rolls of 0: 1/5 times 1/8, or 1/40.
    EXPECT_NEAR(shot.probability(0), 1.0 / 5 / 8, 1e-12);
    EXPECT_NEAR(shot.expectedValue(), 2 + 7.0 / 8, 1e-12);

    // An apple swings for nothing.
    std::unique_ptr<ITEM> apple(ITEM::create(ITEM_APPLE));
    EXPECT_DOUBLE_EQ(apple->getMeleeDPDF().probability(0), 1.0);
    EXPECT_FALSE(apple->isMelee());
    EXPECT_TRUE(knife->isMelee());
    EXPECT_FALSE(knife->isRanged());
    EXPECT_TRUE(bow->isRanged());
}

class ItemLongDescription : public testing::Test
{
  protected:
    void SetUp() override
    {
        glb_game() = GAME_STATE::newGame();
        glbDelusion = 0;
        std::string path = testing::TempDir() + "item_describe_text.txt";
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The apple has a key with no text under it and clothes have no key at all, which gives
        // the two edge cases below.
        std::fputs("item::apple\nitem::red potion\n    Red.\nitem::heal potion\n    Heals.\n"
                   "item::corpse\n    Dead.\nitem::body\n    Someone.\n",
                   f);
        // Closing flushes the buffered text, which the loader could otherwise miss.
        std::fclose(f);
        ASSERT_TRUE(text_loadfile(path.c_str()));
        std::remove(path.c_str());
    }
    void TearDown() override
    {
        text_clear();
        glb_game() = GAME_STATE::newGame();
        glbDelusion = 0;
    }
};

TEST_F(ItemLongDescription, NameStatisticsTextAndBaseType)
{
    struct Case {
        const char *what;
        ITEM_NAMES kind;
        MOB_NAMES corpseOf;
        bool deluded, identified;
        const char *want;
    };
    // An identified potion shows its true entry first, then its appearance as the base type. A
    // villager's corpse reads the body entry, but under the delusion it becomes an orc corpse with
    // the ordinary corpse entry.
    const Case cases[] = {
        {"unidentified potion", ITEM_RED_POTION, MOB_NONE, false, false, "Red potion\n\nRed."},
        {"identified potion", ITEM_RED_POTION, MOB_NONE, false, true,
         "Heal potion\n\nHeals.\nBase Type: Red potion\n\nRed."},
        {"villager's body", ITEM_CORPSE, MOB_HEALER, false, false, "Healer corpse\n\nSomeone."},
        {"orc corpse", ITEM_CORPSE, MOB_HEALER, true, false, "Orc corpse\n\nDead."},
        {"beast corpse", ITEM_CORPSE, MOB_RAT, false, false, "Rat corpse\n\nDead."},
        {"missing text", ITEM_CLOTHES, MOB_NONE, false, false, "Clothes\n\nArmour: 1\n\n"},
        {"empty text", ITEM_APPLE, MOB_NONE, false, false, "Apple\n\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        glbDelusion = c.deluded;
        // A new game deals the classes at random, so the potion's class is fixed here to match the
        // expected text.
        glbItemMagicClass[ITEM_RED_POTION] = POTION_HEAL;
        glbItemIded[ITEM_RED_POTION] = c.identified;
        std::unique_ptr<ITEM> item(ITEM::create(c.kind));
        item->setMobType(c.corpseOf);
        EXPECT_STREQ(item->getLongDescription().buffer(), c.want);
    }
}
} // namespace
