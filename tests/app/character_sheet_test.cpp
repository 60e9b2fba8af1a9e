// The character sheet: the numbers and knowledge it shows of a small world.
#include "app/character_sheet.h"

#include "fixtures/room_fixture.h"
#include "items/item.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(CharacterSheet, ShowsTheNumbersConditionsKnownItemsAndSeed)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#####", "#...#", "#####"});
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(1, 1));
    map->setAvatar(avatar);
    avatar->gainHP(20 - avatar->getHP());
    ITEM *gold = ITEM::create(ITEM_GOLD);
    gold->setCount(143);
    avatar->addItem(gold);
    ITEM *haste = ITEM::create(ITEM_HASTED);
    haste->setTimer(11);
    avatar->addItem(haste);
    const bool wasIded = glbItemIded[ITEM_YELLOW_POTION];
    const int wasClass = glbItemMagicClass[ITEM_YELLOW_POTION];
    glbItemIded[ITEM_YELLOW_POTION] = true;
    glbItemMagicClass[ITEM_YELLOW_POTION] = POTION_HEAL;

    GAME_FACTS facts;
    facts.seed = 4242;
    facts.turns = 317;
    const std::string sheet = character_sheet(*map, *avatar, facts);
    const char *const lines[] = {
        "Health        20 of 50\n",
        "Gold          143\n",
        "Turns played  317\n",
        "Hasted (12 turns left)",
        "yellow potion = heal potion",
        "Seed          4242 (--seed 4242 plays it again)\n",
    };
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        EXPECT_NE(sheet.find(line), std::string::npos) << sheet;
    }
    facts.seed = -1;
    EXPECT_NE(character_sheet(*map, *avatar, facts).find("resumed"), std::string::npos);
    glbItemIded[ITEM_YELLOW_POTION] = wasIded;
    glbItemMagicClass[ITEM_YELLOW_POTION] = wasClass;
}

} // namespace
