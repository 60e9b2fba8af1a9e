// The engine's item commands: an item carried, named by its identity, and the turn each uses.
#include "creatures/mob.h"
#include "engine_fixture.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <gtest/gtest.h>

TEST_F(EngineTest, ItemCommandsActOnTheEntryTheyNameAndARefusalCostsNoTurn)
{
    restart();
    MAP *before = engine->copyMap();
    const PTRLIST<ITEM *> &gear = before->getAvatar()->inventory();
    ASSERT_EQ(gear.entries(), 2);
    // Placed on the new level, the avatar wears what it starts with.
    EXPECT_TRUE(gear(0)->isEquipped());
    EXPECT_TRUE(gear(1)->isEquipped());
    const int turn = publishedTime();
    const int knife = gear(0)->getUID(), clothes = gear(1)->getUID();
    ASSERT_EQ(gear(0)->getDefinition(), ITEM_KITCHEN_KNIFE);

    // An identity nobody carries, then the knife, which cannot be eaten.
    engine->queue(ACTION_QUAFF, knife + clothes + 1);
    engine->queue(ACTION_EAT, knife);
    engine->queue(ACTION_DROP, clothes);
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    MAP *after = engine->copyMap();
    MOB *avatar = after->getAvatar();
    EXPECT_EQ(publishedTime(), turn + 1);
    ASSERT_EQ(avatar->inventory().entries(), 1);
    EXPECT_EQ(avatar->inventory()(0)->getDefinition(), ITEM_KITCHEN_KNIFE);
    ASSERT_NE(avatar->getPos().item(), nullptr);
    EXPECT_EQ(avatar->getPos().item()->getDefinition(), ITEM_CLOTHES);
    before->decRef();
    after->decRef();
}
