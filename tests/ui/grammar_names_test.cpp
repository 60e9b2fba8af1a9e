// Tests of the grammar over the game's own creature, item, potion and ring names.
#include "core/grammar.h"
#include "defs/glbdef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A BUF without a buffer becomes a visible word, because building a std::string from a null
// pointer is undefined.
std::string text(const BUF &b)
{
    return b.buffer() ? b.buffer() : "<null>";
}

// Gathers the names from four tables, each from index 0 up to its count, so a new entry is tested
// without any change here. Potions are plain strings; the other tables hold records with a name
// field.
std::vector<std::string> allNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < NUM_ITEMS; i++)
        names.push_back(glb_itemdefs[i].name);
    for (int i = 0; i < NUM_MOBS; i++)
        names.push_back(glb_mobdefs[i].name);
    for (int i = 0; i < NUM_POTIONS; i++)
        names.push_back(glb_potiondefs[i]);
    for (int i = 0; i < NUM_RINGS; i++)
        names.push_back(glb_ringdefs[i].name);
    return names;
}

// The kind only labels a failure. The article carries its own trailing space, "a " or "an ", and
// is empty for names that take none.
struct NameCase {
    const char *kind;
    const char *name;
    const char *plural; // null: not checked
    const char *article;
};

// The names are read from the game's tables but the expected words are typed out, so renaming one
// of these entries means updating its row here too.
const NameCase nameCases[] = {
    {"ITEM_NONE", glb_itemdefs[ITEM_NONE].name, "Programming Errors", ""},
    {"ITEM_GOLD", glb_itemdefs[ITEM_GOLD].name, "gold coins", "a "},
    {"ITEM_ARROW", glb_itemdefs[ITEM_ARROW].name, "arrows", "an "},
    {"ITEM_HASTED", glb_itemdefs[ITEM_HASTED].name, nullptr, ""},
    {"ITEM_INVULNERABLE", glb_itemdefs[ITEM_INVULNERABLE].name, nullptr, ""},
    {"ITEM_SAUSAGES", glb_itemdefs[ITEM_SAUSAGES].name, "sausages", ""},
    {"ITEM_MUSHROOMS", glb_itemdefs[ITEM_MUSHROOMS].name, "mushrooms", ""},
    {"ITEM_CLOTHES", glb_itemdefs[ITEM_CLOTHES].name, "clothes", ""},
    {"ITEM_APPLE", glb_itemdefs[ITEM_APPLE].name, "apples", "an "},
    {"ITEM_ONYX_RING", glb_itemdefs[ITEM_ONYX_RING].name, "onyx rings", "an "},
    {"ITEM_AQUAMARINE_RING", glb_itemdefs[ITEM_AQUAMARINE_RING].name, "aquamarine rings", "an "},
    {"ITEM_YEW_LONG_BOW", glb_itemdefs[ITEM_YEW_LONG_BOW].name, "yew long bows", "a "},
    {"ITEM_KITCHEN_KNIFE", glb_itemdefs[ITEM_KITCHEN_KNIFE].name, "kitchen knives", "a "},
    {"ITEM_STAFF", glb_itemdefs[ITEM_STAFF].name, "iron-shod staffs", "an "},
    {"ITEM_STUDDED_LEATHER", glb_itemdefs[ITEM_STUDDED_LEATHER].name, "studded leather armours",
     "a "},
    {"ITEM_BOOK_SECRETS", glb_itemdefs[ITEM_BOOK_SECRETS].name, "books of secrets", "a "},
    {"ITEM_BOOK_INCINERATION", glb_itemdefs[ITEM_BOOK_INCINERATION].name, "books of incineration",
     "a "},
    {"MOB_AVATAR", glb_mobdefs[MOB_AVATAR].name, nullptr, ""},
    {"MOB_ELDER", glb_mobdefs[MOB_ELDER].name, "elders", "an "},
    {"MOB_ICEBEAST", glb_mobdefs[MOB_ICEBEAST].name, "icebeasts", "an "},
    {"MOB_YETI", glb_mobdefs[MOB_YETI].name, "yetis", "a "},
    {"MOB_SMITH", glb_mobdefs[MOB_SMITH].name, "smiths", "a "},
    {"MOB_LICH", glb_mobdefs[MOB_LICH].name, "liches", "a "},
    {"POTION_WATER", glb_potiondefs[POTION_WATER], "waters", ""},
    {"POTION_ACID", glb_potiondefs[POTION_ACID], "acid potions", "an "},
    {"RING_RESISTCOLD", glb_ringdefs[RING_RESISTCOLD].name, "rings of cold resistance", "a "},
};

TEST(GrammarNames, TrickyGameNamesReadCorrectly)
{
    for (const NameCase &c : nameCases) {
        SCOPED_TRACE(std::string(c.kind) + " \"" + c.name + "\"");
        // Rows without a plural must be skipped, as a std::string cannot be compared with a null
        // pointer.
        if (c.plural) {
            EXPECT_EQ(text(gram_makeplural(c.name)), c.plural);
        }
        EXPECT_STREQ(gram_getarticle(c.name), c.article);
    }
}

// Item names are also shown broken and with a timer ("broken %s", "%s (%d)").
TEST(GrammarNames, EveryGameNameHasAConsistentPluralAndArticle)
{
    // No expected words are listed for these names. The functions are checked against each other
    // instead, with the plural and the article of each name as the base for the rest.
    for (const std::string &name : allNames()) {
        SCOPED_TRACE(name);
        std::string plural = text(gram_makeplural(name.c_str()));
        // This one is an ASSERT because the checks below build on the plural; without it they
        // would only repeat the same failure.
        ASSERT_FALSE(plural.empty());
        EXPECT_TRUE(gram_isnameplural(plural.c_str()));
        // Making a plural twice must change nothing: "arrow" gives "arrows", and "arrows" stays as
        // it is.
        EXPECT_EQ(text(gram_makeplural(plural.c_str())), plural);
        EXPECT_STREQ(gram_getarticle(plural.c_str()), "");

        std::string article = gram_getarticle(name.c_str());
        EXPECT_TRUE(article == "a " || article == "an " || article.empty());
        // Since the article brings its own space, joining it to the name works with an empty one
        // too: "an " and "arrow" give "an arrow", while "clothes" stays "clothes". A count of 0
        // reads "no arrows" and 12 reads "12 arrows", whether or not an article was asked for.
        EXPECT_EQ(text(gram_createcount(name.c_str(), 1, true)), article + name);
        EXPECT_EQ(text(gram_createcount(name.c_str(), 0, false)), "no " + plural);
        EXPECT_EQ(text(gram_createcount(name.c_str(), 12, true)), "12 " + plural);

        // Words around the name must not move the ending off the noun: "broken kitchen knife"
        // gives "broken kitchen knives", and "arrow (12)" gives "arrows (12)".
        EXPECT_EQ(text(gram_makeplural(("broken " + name).c_str())), "broken " + plural);
        EXPECT_EQ(text(gram_makeplural((name + " (12)").c_str())), plural + " (12)");
        EXPECT_FALSE(text(gram_makepossessive(name.c_str())).empty());
        EXPECT_FALSE(text(gram_capitalize(name.c_str())).empty());
    }
}

} // namespace
