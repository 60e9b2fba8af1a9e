// A save written by an earlier build of the game still loads, and loading and saving it again
// gives back its bytes.
#include "creatures/mob.h"
#include "save_fixture.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Written by the engine on a save command after 3000 commands of random play of seed 5, with the
// game-wide values the save holds set to ones a new game would not have.
const char *const PLAYED_GAME = ORC_SOURCE_DIR "/tests/fixtures/saves/played_game.sav";

std::string readFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}
} // namespace

TEST(OldSaveTest, AGameSavedByAnEarlierBuildLoadsAndWritesTheSameBytes)
{
    const std::string bytes = readFile(PLAYED_GAME);
    ASSERT_EQ(bytes.size(), 147224u);
    const char *why = nullptr;
    MAP *loaded = MAP::loadFromBytes(bytes, &why);
    ASSERT_NE(loaded, nullptr) << why;
    loaded->incRef();
    EXPECT_EQ(loaded->getLevel(), 1);
    ASSERT_NE(loaded->getAvatar(), nullptr);
    EXPECT_EQ(loaded->getAvatar()->getHP(), 3);
    EXPECT_EQ(glbDelusion, 7);
    EXPECT_EQ(glbWasDeluded, 9);
    EXPECT_EQ(glbManaSpent[SPELL_FIRESTORM], 49);
    EXPECT_TRUE(glbQuestActive[1]);
    EXPECT_TRUE(glbItemIded[3]);
    EXPECT_EQ(loaded->saveBytes(), bytes);
    loaded->decRef();
    resetGlobals();
}
