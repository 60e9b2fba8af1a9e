// The record of each game: its sections, what it says killed the avatar, and its files.
#include "app/morgue.h"

#include "creatures/attackstyle.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace
{

// A plain struct instead of a test fixture, so that a loop can build a new world for each case, as
// the test of endings must after killing the avatar.
struct MorgueWorld {
    MorgueWorld()
    {
        // Row 1 is the only floor, with x from 1 to 5. The avatar stands at its left end and the
        // rat beside it.
        room = drawRoom(*map, {"#######", "#.....#", "#######"});
        avatar = placeMob(MOB_AVATAR, room->buildPos(1, 1));
        map->setAvatar(avatar);
        rat = placeMob(MOB_RAT, room->buildPos(2, 1));
    }
    MAP_HOLDER map;
    ROOM *room = nullptr;
    MOB *avatar = nullptr;
    MOB *rat = nullptr;
};

TEST(Morgue, TheRecordHoldsEverySectionInOrderWithTheLastFiftyMessagesAndTheView)
{
    MorgueWorld world;
    GAME_STATE game;
    // Declared after the game it refers to, so it is destroyed first and never outlives that game.
    GAME_SCOPE playing(game);
    // Two lines of the record come from this number: the 55 itself and the "2 times" of the
    // sickness line, which nothing else here sets.
    glbManaSpent[SPELL_HEAL] = 55;
    MORGUE_FACTS facts;
    facts.ending = "Killed by a rat.";
    facts.date = "2027-01-03 12:00:00";
    facts.game.seed = 99;
    facts.game.turns = 1234;
    // Ten more than the record keeps: of 60 messages the first ten are dropped, and the section
    // starts at message 11.
    for (int i = 1; i <= 60; i++)
        facts.messages.push_back("> message " + std::to_string(i));
    facts.view.assign(50, std::string(80, '.'));
    const std::string text = morgue_text(*world.map, *world.avatar, facts);

    const char *const inOrder[] = {
        "Ending        Killed by a rat.\n",
        "\nThe character\n",
        "Health        50 of 50\n",
        "Turns played  1234\n",
        "Seed          99",
        "\nEquipment\n",
        "\nPack\n",
        "\nMana spent\n",
        "Heal          55\n",
        "healing made a villager sick 2 times\n",
        "\nLast messages\n",
        "> message 11\n",
        "> message 60\n",
        "\nThe view at the end\n",
    };
    // Each search starts where the previous part was found, so a part that stands too early is
    // missed. It starts at that part's beginning, not its end, so the line break closing one part
    // may also open the next.
    size_t at = 0;
    for (const char *part : inOrder) {
        SCOPED_TRACE(part);
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << text;
        at = found;
    }
    EXPECT_EQ(text.find("> message 10\n"), std::string::npos);
    std::string view = text.substr(text.find("The view at the end"));
    // The view is the last section, so the count runs to the end of the text: 50 rows, and two
    // more line breaks before them, the heading's own among them.
    EXPECT_EQ(std::count(view.begin(), view.end(), '\n'), 2 + 50);
}

TEST(Morgue, TheLastMessagesLeaveOutThePanelsPaddingAndItsBarePrompt)
{
    // Fault: the record ended its messages with the panel's trailing spaces and a bare "> ".
    MorgueWorld world;
    GAME_STATE game;
    GAME_SCOPE playing(game);
    MORGUE_FACTS facts;
    facts.ending = "Killed by a pit trap.";
    for (int i = 1; i <= 50; i++)
        facts.messages.push_back("> message " + std::to_string(i));
    facts.messages.push_back("> You set off a pit trap!  You are killed!  ");
    // 52 messages go in. The bare prompt must be dropped before counting: 51 are left, and the
    // last 50 of them run from message 2 to the pit trap. Were the prompt counted, message 2 would
    // be lost.
    facts.messages.push_back("> ");
    const std::string text = morgue_text(*world.map, *world.avatar, facts);
    const std::string last = text.substr(text.find("Last messages"));
    EXPECT_NE(last.find("> message 2\n"), std::string::npos) << last;
    // The line break matters, as "> message 1" alone would also match messages 10 to 19.
    EXPECT_EQ(last.find("> message 1\n"), std::string::npos) << last;
    EXPECT_NE(last.find("You are killed!\n\nThe view"), std::string::npos) << last;
}

TEST(Morgue, TheEndingNamesWhatKilledTheAvatar)
{
    struct Case {
        const char *name;
        bool byRat;
        ELEMENT_NAMES element;
        const char *says;
    };
    const Case cases[] = {
        {"bitten to death", true, ELEMENT_PHYSICAL, "Killed by "},
        {"poisoned to death", false, ELEMENT_POISON, "Died of poison."},
        {"burnt by a trap", false, ELEMENT_FIRE, "Burnt to death."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MorgueWorld world;
        GAME_STATE game;
        GAME_SCOPE playing(game);
        // 1000 is far above the avatar's health, so the blow kills, and the true result confirms
        // it. Without the rat there is no attacker, and the ending has to come from the element.
        ASSERT_TRUE(world.avatar->applyDamage(c.byRat ? world.rat : nullptr, 1000, c.element,
                                              ATTACKSTYLE_INTERNAL));
        // Takes no arguments: it relies on what applyDamage() left behind, so it must be called
        // after the death and while this case's game is in scope.
        const std::string ending = morgue_deathEnding();
        // rfind() with position 0 can match only at the start, which makes this a test for a
        // prefix.
        EXPECT_EQ(ending.rfind(c.says, 0), 0u) << ending;
        if (c.byRat) {
            EXPECT_NE(ending.find("rat"), std::string::npos) << ending;
        }
    }
}

// A folder that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(dir);
    }
    // readdir() promises no order. Sorted, the "-2.txt" name comes before the plain ".txt" one,
    // because "-" is less than "." in ASCII.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Morgue, EachEndIsANewFileInAFolderMadeForIt)
{
    char pattern[] = "/tmp/orcmorgueXXXXXX";
    // mkdtemp() writes the real name over the X's, so pattern has to be a writable array and holds
    // the path from here on.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The test does not create this subfolder; the first morgue_write() has to.
    const std::string folder = std::string(pattern) + "/morgue";
    const std::string first = morgue_write(folder, "20270103-120000", "first\n");
    // The same stamp again, as when two games end within one second: the name gets "-2" and the
    // first file is kept.
    const std::string second = morgue_write(folder, "20270103-120000", "second\n");
    EXPECT_EQ(first, folder + "/orcvale-20270103-120000.txt");
    EXPECT_EQ(second, folder + "/orcvale-20270103-120000-2.txt");
    // No temporary is left beside them, and neither replaced the other.
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"orcvale-20270103-120000-2.txt",
                                        "orcvale-20270103-120000.txt"}));
    // Read after the second write, so the content shows that the first file was left as it was.
    std::ifstream in(first);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "first\n");
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
}

} // namespace
