// The character sheet: the numbers and knowledge it shows of a small world.
#include "app/character_sheet.h"

#include "fixtures/room_fixture.h"
#include "items/item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace
{

// Draws a one-room level, puts the avatar in it and searches the text character_sheet returns for
// the rows it should hold. The first test gives the avatar gold, a timed condition and an
// identified potion, and puts two global tables back at its end. The second sends the sheet
// through character_wrap and measures the rows of the seed.
TEST(CharacterSheet, ShowsTheNumbersConditionsKnownItemsAndSeed)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#####", "#...#", "#####"});
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(1, 1));
    map->setAvatar(avatar);
    // Adding the difference from 20 leaves exactly 20 hit points whatever placeMob gave, as the
    // row "20 of 50" needs.
    avatar->gainHP(20 - avatar->getHP());
    ITEM *gold = ITEM::create(ITEM_GOLD);
    gold->setCount(143);
    avatar->addItem(gold);
    ITEM *haste = ITEM::create(ITEM_HASTED);
    // The sheet shows one turn more than the timer holds: 11 here is "12 turns left" below.
    haste->setTimer(11);
    avatar->addItem(haste);
    // These tables are global, so a changed entry would reach later tests in the same run.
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

TEST(CharacterSheet, LongLinesGoOnUnderTheirValueWithinTheBox)
{
    // Fault: a ten-digit seed or a resumed game's seed ran past the box and on under the labels.
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#####", "#...#", "#####"});
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(1, 1));
    map->setAvatar(avatar);
    // With spaces and line feeds dropped, the two texts match only if wrapping lost, added or
    // reordered nothing else.
    auto letters = [](const std::string &text) {
        std::string out;
        std::copy_if(text.begin(), text.end(), std::back_inserter(out),
                     [](char c) { return c != ' ' && c != '\n'; });
        return out;
    };
    for (long seed : {4294967295L, -1L}) {
        SCOPED_TRACE(seed);
        GAME_FACTS facts;
        facts.seed = seed;
        const std::string sheet = character_sheet(*map, *avatar, facts);
        const std::string boxed = character_wrap(sheet, 48);
        EXPECT_EQ(letters(boxed), letters(sheet));
        const std::string seedRows = boxed.substr(boxed.find("Seed "));
        const size_t lineEnd = seedRows.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << boxed;
        EXPECT_LE(lineEnd, 48u) << boxed;
        const std::string next = seedRows.substr(lineEnd + 1);
        // Values start at column 14, as after "Health" and its eight spaces, so a continued row
        // must too.
        EXPECT_EQ(next.find_first_not_of(' '), 14u) << boxed;
        EXPECT_LE(next.find('\n'), 48u) << boxed;
    }
}

} // namespace
