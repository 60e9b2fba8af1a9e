// Every item text the game can look up is in the shipped text database.
#include "core/text.h"
#include "items/item.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Each name an item shows: its appearance, and every true class it can be dealt.
std::vector<std::string> shownNames(ITEM_NAMES kind)
{
    std::unique_ptr<ITEM> item(ITEM::create(kind));
    std::vector<std::string> names{item->getRawName().buffer()};
    int classes = item->isPotion() ? NUM_POTIONS : item->isRing() ? NUM_RINGS : 1;
    glbItemIded[kind] = true;
    for (int c = 1; c < classes; c++) {
        glbItemMagicClass[kind] = c;
        names.push_back(item->getRawName().buffer());
    }
    return names;
}

TEST(ItemText, NoLookupOfTheGameIsMissing)
{
    ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    std::set<std::string> keys{"body"};
    for (int k = ITEM_NONE + 1; k < NUM_ITEMS; k++)
        for (const std::string &name : shownNames(ITEM_NAMES(k)))
            keys.insert(name);
    glb_game() = GAME_STATE::newGame();
    for (const std::string &key : keys) {
        SCOPED_TRACE(key);
        BUF text = text_lookup("item", key.c_str());
        EXPECT_FALSE(text.startsWith("Missing text entry"));
        EXPECT_TRUE(text_hasnonws(text.buffer()));
    }
    // 57 kinds, six potion and nine ring classes, and the villager's body.
    EXPECT_EQ(keys.size(), 57u + 6 + 9 + 1);
    text_clear();
}
} // namespace
