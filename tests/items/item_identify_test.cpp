// Identification: each game deals every potion and ring class to exactly one appearance.
#include "core/rand.h"
#include "items/item.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Checks how ITEM::initSystem deals magic classes to potion and ring appearances, and that names
// can be read while another thread deals. A helper collects the classes of one family in kind
// order, so two deals can be compared as vectors. The deal and the identified flags are global
// arrays indexed by kind, and initSystem rewrites both.
std::vector<int> classesOf(bool potions)
{
    std::vector<int> classes;
    for (int k = 0; k < NUM_ITEMS; k++) {
        const ITEM_DEF &def = glb_itemdefs[k];
        if (potions ? def.potion : def.ring)
            classes.push_back(glbItemMagicClass[k]);
    }
    return classes;
}

TEST(ItemIdentify, EachClassGoesToExactlyOneAppearance)
{
    std::set<std::vector<int>> dealsSeen;
    for (long seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rand_setseed(seed);
        glbItemIded[ITEM_RED_POTION] = true;
        glbItemMagicClass[ITEM_APPLE] = 3;
        glb_game() = GAME_STATE::newGame();

        struct Family {
            bool potions;
            int classes;
        };
        for (Family f : {Family{true, NUM_POTIONS - 1}, Family{false, NUM_RINGS - 1}}) {
            std::vector<int> dealt = classesOf(f.potions);
            ASSERT_EQ(int(dealt.size()), f.classes);
            std::set<int> distinct(dealt.begin(), dealt.end());
            EXPECT_EQ(int(distinct.size()), f.classes);
            EXPECT_EQ(*distinct.begin(), 1) << "water and the plain ring are never dealt";
            EXPECT_EQ(*distinct.rbegin(), f.classes);
            dealsSeen.insert(dealt);
        }
        for (int k = 0; k < NUM_ITEMS; k++) {
            EXPECT_FALSE(glbItemIded[k]) << glb_itemdefs[k].name;
            if (!glb_itemdefs[k].potion && !glb_itemdefs[k].ring) {
                EXPECT_EQ(glbItemMagicClass[k], 0) << glb_itemdefs[k].name;
            }
        }
    }
    // The deal changes from game to game: 40 potion and 40 ring deals, nearly all different.
    EXPECT_GT(dealsSeen.size(), 70u);
}
} // namespace

namespace
{
// Each thread names items from its own game: what the engine identifies shows on the interface
// only with the game of a copy published after it.
TEST(ItemIdentify, AThreadNamesItemsFromItsOwnGame)
{
    glb_game() = GAME_STATE::newGame();
    std::unique_ptr<ITEM> potion(ITEM::create(ITEM_TEAL_POTION));
    GAME_STATE engineGame = glb_game();
    std::thread engine([&] {
        GAME_SCOPE playing(engineGame);
        potion->markMagicClassKnown();
    });
    engine.join();
    EXPECT_STREQ(potion->getName().buffer(), "teal potion");
    glb_game() = engineGame;
    EXPECT_STREQ(potion->getName().buffer(), glb_potiondefs[potion->getMagicClass()]);
    glb_game() = GAME_STATE::newGame();
}
} // namespace
