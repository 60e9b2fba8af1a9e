// Commands out of range for their action, from whatever sender: refused where they enter the
// engine, without a turn and without a change to the level.
#include "creatures/mob.h"
#include "creatures/shop.h"
#include "engine/command_rules.h"
#include "engine_fixture.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct RefusedCase {
    const char *name;
    std::vector<COMMAND> commands;
    // The shop the engine opened before them, as a chat with its keeper does.
    MOB_NAMES shop = MOB_NONE;
};

std::string publishedBytes(ENGINE &engine)
{
    MAP *shown = engine.copyMap();
    std::string bytes = shown ? shown->saveBytes(shown->game()) : std::string();
    if (shown)
        shown->decRef();
    return bytes;
}
} // namespace

TEST_F(EngineTest, CommandsOutOfRangeAreRefusedWithoutATurnOrAChange)
{
    // Caught: a replay's rotation of INT_MAX, twice, overflowed the facing, a step of INT_MIN
    // was negated when turned into the room, and codes no menu sends were carried out.
    const RefusedCase cases[] = {
        {"a turn of INT_MAX, twice",
         {{ACTION_ROTATE, INT32_MAX, 0, 0}, {ACTION_ROTATE, INT32_MAX, 0, 0}}},
        {"a turn of INT_MIN", {{ACTION_ROTATE, INT32_MIN, 0, 0}}},
        {"a turn of none or backwards", {{ACTION_ROTATE, 0, 0, 0}, {ACTION_ROTATE, -1, 0, 0}}},
        // Turned back after, so that the view is as before.
        {"a step of INT_MIN in a turned view",
         {{ACTION_ROTATE, 1, 0, 0}, {ACTION_BUMP, 0, INT32_MIN, 0}, {ACTION_ROTATE, 3, 0, 0}}},
        {"a step of two squares", {{ACTION_BUMP, 2, 0, 0}, {ACTION_BUMP, 0, -2, 0}}},
        {"a step with a third argument", {{ACTION_BUMP, 1, 0, 1}}},
        {"a shot of INT_MAX", {{ACTION_FIRE, INT32_MAX, 0, 0}}},
        {"a spell outside the table",
         {{ACTION_CAST, 1, 0, NUM_SPELLS},
          {ACTION_CAST, 1, 0, SPELL_NONE},
          {ACTION_CAST, 1, 0, INT32_MIN}}},
        {"a spell cast two squares off", {{ACTION_CAST, -2, 0, SPELL_NONE + 1}}},
        {"a throw of a negative place",
         {{ACTION_THROW, 1, 0, -1}, {ACTION_THROW, 1, 0, INT32_MIN}}},
        {"item actions at a negative place",
         {{ACTION_DROP, -1, 0, 0}, {ACTION_QUAFF, INT32_MIN, 0, 0}, {ACTION_WEAR, -1, 0, 0}}},
        {"an item action with a second argument",
         {{ACTION_DROP, 0, 1, 0}, {ACTION_EAT, 0, 0, INT32_MAX}}},
        {"a wait, a search and a meditation with arguments",
         {{ACTION_WAIT, 0, 0, 7}, {ACTION_SEARCH, 1, 0, 0}, {ACTION_MEDITATE, 0, -1, 0}}},
        {"a shop of no service",
         {{ACTION_SHOP, SHOP_NONE, 0, 0},
          {ACTION_SHOP, NUM_SHOPS, 0, 0},
          {ACTION_SHOP, INT32_MIN, 0, 0}}},
        {"a shop at a negative price",
         {{ACTION_SHOP, SHOP_GOSSIP, -1, 0}, {ACTION_SHOP, SHOP_REST, INT32_MIN, 0}}},
        // Caught: a shop command was trusted with its price and argument, whoever sent it.
        {"gold bought for nothing", {{ACTION_SHOP, SHOP_BUY, 0, ITEM_GOLD}}, MOB_FLETCHER},
        {"arrows for less", {{ACTION_SHOP, SHOP_BUY, 1, ITEM_ARROW}}, MOB_FLETCHER},
        {"the knife taken as an ailment",
         {{ACTION_SHOP, SHOP_CURE, 0, ITEM_KITCHEN_KNIFE}},
         MOB_HEALER},
        {"the elder's talk at the smith's", {{ACTION_SHOP, SHOP_GOSSIP, 0, 0}}, MOB_SMITH},
        // Caught: any spell was cast, its book carried or not.
        {"a spell without its book",
         {{ACTION_CAST, 1, 0, SPELL_FIREBALL}, {ACTION_CAST, 0, 0, SPELL_HEAL}}},
        // The search, refused for its argument, shuts whatever shop was open.
        {"a shop nobody opened", {{ACTION_SEARCH, 1, 0, 0}, {ACTION_SHOP, SHOP_REST, 0, 0}}},
        {"a shop opened by a keeper of none", {{ACTION_SHOP, SHOP_REST, 0, 0}}, MOB_FARMER},
        {"a travel to a negative square",
         {{ACTION_TRAVEL, -1, 2, 2}, {ACTION_TRAVEL, 0, INT32_MIN, 2}, {ACTION_TRAVEL, 0, 2, -1}}},
        {"an explore, a rest and a stop with arguments",
         {{ACTION_EXPLORE, 1, 0, 0},
          {ACTION_REST, 0, 0, -1},
          {ACTION_STOP, 0, 7, 0},
          {ACTION_TRAVEL_VILLAGE, 0, 0, 1}}},
        {"codes no sender uses",
         {{ACTION_NONE, 0, 0, 0},
          {ACTION_EXAMINE, 0, 0, 0},
          {5, 0, 0, 0},
          {NUM_ACTIONS, 0, 0, 0},
          {INT32_MIN, 0, 0, 0},
          {INT32_MAX, 1, 1, 1}}},
        // Last: refused or not, it must not hide the cases after it by killing the avatar.
        {"a rest for a negative amount", {{ACTION_SHOP, SHOP_REST, 0, -50}}, MOB_HEALER},
    };
    restart();
    long done = engine->commandsDone();
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A case before that killed the avatar would hide the rest: the dead are refused all.
        MAP *shown = engine->copyMap();
        ASSERT_FALSE(shown->getAvatar()->isDead());
        shown->decRef();
        const std::string before = publishedBytes(*engine);
        const int turn = publishedTime();
        if (c.shop != MOB_NONE) {
            engine->shopRequest(c.shop);
            EXPECT_EQ(engine->getNextShopper(), c.shop);
        }
        for (const COMMAND &command : c.commands)
            engine->queue(command);
        done += long(c.commands.size());
        ASSERT_TRUE(eventually([&] { return engine->commandsDone() >= done; }));
        EXPECT_EQ(publishedTime(), turn);
        EXPECT_TRUE(publishedBytes(*engine) == before);
    }
}

TEST(CommandRules, EveryActionASenderUsesHasItsRule)
{
    // The codes no sender queues: none, the examine of the item menu, and the gaps.
    const int unsent[] = {ACTION_NONE, 5, 8, 11, ACTION_EXAMINE, 17};
    for (int code = 0; code < NUM_ACTIONS; code++) {
        SCOPED_TRACE(code);
        bool isUnsent = std::find(std::begin(unsent), std::end(unsent), code) != std::end(unsent);
        EXPECT_EQ(command_rule(code) == nullptr, isUnsent);
    }
}

TEST_F(EngineTest, AShopSellsUntilTheAvatarDoesAnythingElse)
{
    restart();
    // The quiet rest costs nothing and takes a turn. Two chats in a row open two menus, whose
    // purchases come one after the other; after a command of another kind the shop is shut.
    auto send = [&](const COMMAND &command) {
        const long done = engine->commandsDone();
        engine->queue(command);
        EXPECT_TRUE(eventually([&] { return engine->commandsDone() > done; }));
        return publishedBytes(*engine);
    };
    const COMMAND rest = {ACTION_SHOP, SHOP_REST, 0, 0};
    engine->shopRequest(MOB_HEALER);
    const std::string start = publishedBytes(*engine);
    const std::string once = send(rest);
    EXPECT_FALSE(once == start);
    const std::string twice = send(rest);
    EXPECT_FALSE(twice == once);
    const std::string waited = send({ACTION_SEARCH, 0, 0, 0});
    EXPECT_TRUE(send(rest) == waited);
}
