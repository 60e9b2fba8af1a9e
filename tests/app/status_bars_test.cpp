// The status bars following the avatar: health and mana ratios, the health colour, the coins.
#include "app/interface.h"
#include "app/status_bars.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "ui/firefly.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Runs setStatusBars on a fresh avatar for each case and reads back what it did to three still
// fires, which it reaches through the globals glbHealthFire, glbManaFire and glbCoinStack. The
// globals must point at live objects before the call, while the unique_ptrs here keep ownership.
// The same fires serve the cases in turn, so a curve or ratio left over from the case before would
// show up as a mismatch.
TEST(StatusBars, FollowTheAvatarsHealthConditionsManaAndGold)
{
    struct BarsCase {
        const char *name;
        int hp, mp;
        ITEM_NAMES condition;
        int gold;
        FireCurve wantCurve;
        int wantCoins;
    };
    const BarsCase cases[] = {
        {"hale and poor", 50, 0, ITEM_NONE, -1, FIRECURVE_BLOOD, 0},
        {"5 of 50 hit points", 5, 25, ITEM_NONE, 37, FIRECURVE_BLOOD, 37},
        {"poisoned", 20, 50, ITEM_POISON, 960, FIRECURVE_POISON, 960},
        {"invulnerable outranks poison", 20, 50, ITEM_INVULNERABLE, 1000, FIRECURVE_GREY, 960},
        {"a debt shows no coins", 0, 0, ITEM_NONE, -3, FIRECURVE_BLOOD, 0},
    };
    auto health = FIREFLY::makeStill(0, 80, 1, FIRECURVE_BLOOD, true);
    auto mana = FIREFLY::makeStill(0, 80, 1, FIRECURVE_MANA, true);
    auto coins = FIREFLY::makeStill(0, 20, 48, FIRECURVE_GOLD, false);
    glbHealthFire = health.get();
    glbManaFire = mana.get();
    glbCoinStack = coins.get();
    for (const BarsCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MOB> avatar(MOB::create(MOB_AVATAR));
        avatar->gainHP(c.hp - avatar->getHP());
        avatar->gainMP(c.mp - avatar->getMP());
        if (c.condition != ITEM_NONE)
            avatar->giftItem(c.condition);
        if (c.condition == ITEM_INVULNERABLE)
            avatar->giftItem(ITEM_POISON);
        // A gold of -1 stands for no gold item at all, while -3 gives a real item with a negative
        // count; both must show 0 coins.
        if (c.gold >= 0 || c.gold < -1)
            avatar->giftItem(ITEM_GOLD)->setCount(c.gold);

        setStatusBars(avatar.get());
        EXPECT_FLOAT_EQ(health->getRatioLiving(), float(c.hp) / 50);
        EXPECT_FLOAT_EQ(mana->getRatioLiving(), float(c.mp) / 50);
        EXPECT_EQ(health->getCurve(), c.wantCurve);
        EXPECT_EQ(coins->getTarget(), c.wantCoins);
        EXPECT_FLOAT_EQ(coins->getRatioLiving(), float(c.wantCoins) / MAX_COINS);
    }
    // The fires are destroyed at the end of this scope, so the globals must not keep pointing at
    // them.
    glbHealthFire = glbManaFire = glbCoinStack = nullptr;
}

} // namespace
