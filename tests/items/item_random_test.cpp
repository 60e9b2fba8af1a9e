// Random items by weight, and the heartbeats that wear timed items out.
#include "core/rand.h"
#include "items/item.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>

namespace
{
// The value createRandom will reduce modulo the total weight, read from the same draw.
unsigned nextDraw(unsigned total)
{
    return unsigned(rand_choice(0x7FFF0000)) % total;
}

// Seeds whose first draw falls on each wanted value.
std::map<unsigned, long> seedsFor(const unsigned *wanted, int n, unsigned total)
{
    std::map<unsigned, long> seeds;
    for (long seed = 1; int(seeds.size()) < n && seed < 2000000; seed++) {
        rand_setseed(seed);
        unsigned r = nextDraw(total);
        for (int i = 0; i < n; i++)
            if (wanted[i] == r)
                seeds.emplace(r, seed);
    }
    return seeds;
}

TEST(ItemRandom, DepthOneWeightsCoverTheirValues)
{
    // At depth 1: five foods of 100, nine rings and six potions of 10, then the crude bow,
    // stone dagger and leather armour of 100: 950 in all. The first weighted kind covers
    // 1..100, the last one value fewer than its weight, and 0 makes nothing.
    struct Case {
        unsigned r;
        ITEM_NAMES want;
    };
    const Case cases[] = {
        {0, ITEM_NONE},
        {1, ITEM_SAUSAGES},
        {100, ITEM_SAUSAGES},
        {101, ITEM_BREAD},
        {500, ITEM_PICKLE},
        {501, ITEM_ONYX_RING},
        {590, ITEM_RUBY_RING},
        {591, ITEM_YELLOW_POTION},
        {650, ITEM_TEAL_POTION},
        {651, ITEM_CRUDE_BOW},
        {750, ITEM_CRUDE_BOW},
        {751, ITEM_STONE_DAGGER},
        {851, ITEM_LEATHER_ARMOUR},
        {949, ITEM_LEATHER_ARMOUR},
    };
    const int n = int(std::size(cases));
    unsigned wanted[std::size(cases)];
    for (int i = 0; i < n; i++)
        wanted[i] = cases[i].r;
    std::map<unsigned, long> seeds = seedsFor(wanted, n, 950);
    ASSERT_EQ(int(seeds.size()), n);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << c.r);
        rand_setseed(seeds[c.r]);
        std::unique_ptr<ITEM> item(ITEM::createRandom(1));
        if (c.want == ITEM_NONE) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getDefinition(), c.want);
    }
}

TEST(ItemRandom, DepthZeroLeavesOutTheGear)
{
    // Without the three depth-1 kinds the total is 650, so 649 is the last teal potion value.
    const unsigned wanted[] = {649};
    std::map<unsigned, long> seeds = seedsFor(wanted, 1, 650);
    ASSERT_EQ(seeds.size(), 1u);
    rand_setseed(seeds[649]);
    std::unique_ptr<ITEM> item(ITEM::createRandom(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getDefinition(), ITEM_TEAL_POTION);
}

TEST(ItemHeartbeat, ATimerOfTLastsTPlusOneBeats)
{
    struct Case {
        ITEM_NAMES kind;
        int timer;
    };
    const Case cases[] = {{ITEM_SLOW, 4}, {ITEM_POISON, 10}, {ITEM_HASTED, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(glb_itemdefs[c.kind].name);
        std::unique_ptr<ITEM> item(ITEM::create(c.kind));
        item->setTimer(c.timer);
        for (int beat = 1; beat <= c.timer; beat++)
            ASSERT_FALSE(item->runHeartbeat()) << "beat " << beat;
        EXPECT_EQ(item->getTimer(), 0);
        EXPECT_TRUE(item->runHeartbeat());
    }
}

TEST(ItemHeartbeat, MergedConditionsLastTheSumAndUntimedNeverExpire)
{
    std::unique_ptr<ITEM> slow(ITEM::create(ITEM_SLOW)), more(ITEM::create(ITEM_SLOW));
    slow->combineItem(more.get());
    int beats = 1;
    while (!slow->runHeartbeat())
        beats++;
    EXPECT_EQ(beats, 9);

    std::unique_ptr<ITEM> apple(ITEM::create(ITEM_APPLE));
    for (int beat = 0; beat < 1000; beat++)
        ASSERT_FALSE(apple->runHeartbeat());
    EXPECT_EQ(apple->getTimer(), -1);
}
} // namespace
