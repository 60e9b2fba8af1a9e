// The village's talk and quiet: yells heard through the connected rooms, villagers' sayings with
// their shared pause, and meditation on the sacred isle.
#include "walk_fixture.h"

#include "core/text.h"
#include "defs/gossip.h"
#include "world/game_state.h"
#include "ui/msg_recorder.h"

#include <set>

namespace
{

// Three rooms in a row, west to east; a cry in the west room is heard next door, not beyond.
class YellTest : public WalkTest
{
  protected:
    // Doors are '+', and each link joins two that face each other: 1 goes with the door on a
    // room's right side, 3 with the one on its left. The villagers are placed by distance from the
    // yeller: same room, one link away, two links away.
    void SetUp() override
    {
        WalkTest::SetUp();
        west = room({"       ", " ##### ", " #...+ ", " ##### ", "       "});
        middle = room({"       ", " ##### ", " +...+ ", " ##### ", "       "});
        east = room({"       ", " ##### ", " +...# ", " ##### ", "       "});
        ASSERT_TRUE(ROOM::link(west, 1, middle, 3));
        ASSERT_TRUE(ROOM::link(middle, 1, east, 3));
        yeller = place(MOB_SMITH, west, 2, 2);
        beside = place(MOB_HEALER, west, 4, 2);
        next = place(MOB_FLETCHER, middle, 4, 2);
        far = place(MOB_ELDER, east, 4, 2);
    }

    ROOM *west = nullptr, *middle = nullptr, *east = nullptr;
    MOB *yeller = nullptr, *beside = nullptr, *next = nullptr, *far = nullptr;
};

// Two things are checked apart: what the avatar is told, which depends on its room, and what the
// villagers have heard, which must come out the same in both cases.
TEST_F(YellTest, AYellIsHeardInTheConnectedRoomsAndNoFarther)
{
    struct Case {
        const char *name;
        ROOM *avatarRoom;
        int shouts;
    };
    const Case cases[] = {
        {"the avatar beyond hears nothing", east, 0},
        {"the avatar next door hears it", middle, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MOB *avatar = place(MOB_AVATAR, c.avatarRoom, 2, 2);
        messages.clear();
        events.events.clear();
        EXPECT_TRUE(yeller->actionYell(YELL_MURDERER));
        // The cry has more than one wording, so both are counted and summed.
        int shouted = count("Killer!\"") + count("Murderer!\"");
        EXPECT_EQ(shouted, c.shouts) << messages.text();
        EXPECT_EQ(int(events.events.size()), c.shouts);
        // Hearing does not depend on the avatar.
        EXPECT_TRUE(beside->heardYell(YELL_MURDERER));
        EXPECT_TRUE(beside->heardYellHere(YELL_MURDERER));
        EXPECT_TRUE(next->heardYell(YELL_MURDERER));
        // Heard, but not here: heardYellHere leaves out a cry from the neighbouring room.
        EXPECT_FALSE(next->heardYellHere(YELL_MURDERER));
        EXPECT_FALSE(far->heardYell(YELL_MURDERER));
        EXPECT_FALSE(yeller->heardYell(YELL_MURDERER));
        EXPECT_FALSE(beside->heardYell(YELL_KEEPOUT));
        delete avatar;
    }
}

// A blow makes the victim cry, and the cry turns the others: each hearer becomes enraged in its
// own aiDoAI, which the loop runs by hand. The elder, two links away, hears nothing and stays a
// friend.
TEST_F(YellTest, AStruckVillagerCriesOnceAndEveryHearerTurns)
{
    MOB *avatar = place(MOB_AVATAR, west, 3, 2);
    EXPECT_FALSE(yeller->applyDamage(avatar, 1, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE));
    EXPECT_EQ(count("Killer!\"") + count("Murderer!\""), 1);
    for (MOB *villager : {beside, next, far})
        (void)villager->aiDoAI();
    EXPECT_TRUE(beside->hasItem(ITEM_ENRAGED));
    EXPECT_TRUE(next->hasItem(ITEM_ENRAGED));
    EXPECT_FALSE(far->hasItem(ITEM_ENRAGED));
    EXPECT_FALSE(next->isFriends(avatar));
    EXPECT_TRUE(far->isFriends(avatar));
}

// Speech hangs on globals that outlive a test: the quest flags, the move counter and the text
// table. SetUp puts them in a known state, and the tests then advance glbGameMoves themselves to
// get past the villagers' shared pause.
class SpeechTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
        glbQuestActive[0] = glbQuestActive[1] = glbQuestActive[2] = false;
        // Far past any earlier speech of this process.
        glbGameMoves = 1000;
        r = room({"......."});
        avatar = place(MOB_AVATAR, r, 0, 0);
    }
    void TearDown() override
    {
        glbQuestActive[0] = glbQuestActive[1] = false;
        text_clear();
        WalkTest::TearDown();
    }

    // Asks every speaker many times over one turn; the events posted tell who spoke.
    void talk(std::initializer_list<MOB *> speakers)
    {
        // A single request may go unanswered, hence 200 rounds. glbGameMoves stands still
        // meanwhile, so the pause leaves room for one speech in a call.
        for (int i = 0; i < 200; i++)
            for (MOB *m : speakers)
                m->aiTrySpeaking();
    }
    // Splits an entry at its blank lines, one saying to a paragraph. For "a", two newlines and
    // "b", the first find gives 1 and stores "a"; the search resumes at 3, finds no further break,
    // and min turns npos into the end of the text, which stores "b".
    std::set<std::string> paragraphs(const char *key) const
    {
        std::string text = text_lookup(key).buffer();
        std::set<std::string> out;
        for (size_t at = 0; at < text.size();) {
            size_t end = std::min(text.find("\n\n", at), text.size());
            out.insert(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    ROOM *r = nullptr;
    MOB *avatar = nullptr;
};

TEST_F(SpeechTest, VillagersInViewTakeTurnsToSpeakTheirSayings)
{
    MOB *fletcher = place(MOB_FLETCHER, r, 2, 0);
    MOB *smith = place(MOB_SMITH, r, 4, 0);
    talk({fletcher, smith});
    ASSERT_EQ(events.events.size(), 1u) << "one speech, then all keep quiet";
    const EVENT &spoken = events.events[0];
    EXPECT_EQ(spoken.type, EVENTTYPE_LONG | EVENTTYPE_SHOUT);
    EXPECT_EQ(spoken.attr, ATTR_LIGHTGREEN);
    // Either villager may have been the one to speak, so the expected sayings are chosen by the
    // event's UID.
    const char *key = spoken.mobuid == fletcher->getUID() ? "say::fletcher" : "say::smith";
    EXPECT_EQ(paragraphs(key).count(spoken.text), 1u) << spoken.text;

    // The first speech fell on move 1000: at 1015 both are still quiet, at 1016 one of them speaks
    // again.
    glbGameMoves += 15;
    talk({fletcher, smith});
    EXPECT_EQ(events.events.size(), 1u) << "15 turns are not enough";
    glbGameMoves += 1;
    talk({fletcher, smith});
    EXPECT_EQ(events.events.size(), 2u);
}

TEST_F(SpeechTest, ASayingIsKeptInTheMessagesAsWellAsTheBubble)
{
    MSG_RECORDER said;
    MOB *fletcher = place(MOB_FLETCHER, r, 2, 0);
    // Taken before the speech, because only the change in this counter tells anything.
    const uint64_t notable = msg_notableCount();
    talk({fletcher});
    ASSERT_EQ(events.events.size(), 1u);
    const std::string text = said.text();
    EXPECT_NE(text.find("says, \""), std::string::npos) << text;
    EXPECT_NE(text.find(events.events[0].text), std::string::npos) << text;
    // Said in passing: a walk goes on past it.
    EXPECT_EQ(msg_notableCount(), notable);
}

TEST_F(SpeechTest, WhoKeepsQuietAndWhoCoughs)
{
    struct Case {
        const char *name;
        MOB_NAMES kind;
        ITEM_NAMES carried;
        bool inView;
        const char *said;
    };
    const Case cases[] = {
        {"a monster is no friend", MOB_RAT, ITEM_NONE, true, nullptr},
        {"an enraged villager", MOB_HEALER, ITEM_ENRAGED, true, nullptr},
        {"a villager out of sight", MOB_HEALER, ITEM_NONE, false, nullptr},
        {"a sick villager coughs", MOB_HEALER, ITEM_SICK, true, "*cough*"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Moves past the pause, so that a silence comes from the case itself and not from an
        // earlier speech.
        glbGameMoves += 100;
        events.events.clear();
        MOB *speaker = place(c.kind, r, 3, 0);
        if (c.carried != ITEM_NONE)
            speaker->addItem(ITEM::create(c.carried));
        r->setFlag(3, 0, MAPFLAG_FOV, c.inView);
        talk({speaker});
        if (!c.said) {
            EXPECT_TRUE(events.events.empty());
        } else {
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_STREQ(events.events[0].text, c.said);
            EXPECT_EQ(events.events[0].attr, ATTR_LIGHTORANGE);
        }
        // The same room serves the whole table, so the square is put back in view and vacated for
        // the next speaker.
        r->setFlag(3, 0, MAPFLAG_FOV, true);
        delete speaker;
    }
}

TEST_F(SpeechTest, TheFarmerTalksOfTheFrostOnceItCame)
{
    MOB *farmer = place(MOB_FARMER, r, 2, 0);
    glbQuestActive[1] = true;
    std::set<std::string> frost = paragraphs("say::farmer::frost");
    int frosty = 0;
    for (int i = 0; i < 40; i++) {
        // Sixteen moves is just past the pause, so each round yields one speech, either of frost
        // or an ordinary one.
        glbGameMoves += 16;
        events.events.clear();
        talk({farmer});
        ASSERT_EQ(events.events.size(), 1u);
        frosty += int(frost.count(events.events[0].text));
    }
    // Wide bounds around 20 of 40: frost must be a regular subject without driving out the other
    // sayings.
    EXPECT_GT(frosty, 8);
    EXPECT_LT(frosty, 32);
}

TEST(VillageText, EveryGreetingGossipAndSayingIsShipped)
{
    ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    std::vector<std::string> keys;
    for (int topic = 0; topic < NUM_GOSSIPS; topic++)
        keys.push_back(std::string("gossip::") + glb_gossipdefs[topic]);
    for (const char *keeper : {"fletcher", "elder", "healer", "smith"})
        keys.push_back(std::string("shop::") + keeper);
    for (int kind = 0; kind < NUM_MOBS; kind++)
        if (glb_mobdefs[kind].villager && kind != MOB_AVATAR)
            keys.push_back(std::string("say::") + glb_mobdefs[kind].name);
    keys.push_back("say::farmer::pass");
    keys.push_back("say::farmer::frost");
    for (const std::string &key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(text_exists(key.c_str()));
        EXPECT_TRUE(text_hasnonws(text_lookup(key.c_str()).buffer()));
    }
    // Six gossips, four shops, five villagers' sayings and the farmer's two extra entries make 17;
    // the fixed sum keeps a shrunken table from passing unnoticed.
    EXPECT_EQ(keys.size(), 6u + 4 + 5 + 2);
    text_clear();
}

class MeditateTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        glbFinalPax = false;
        r = room({"#####", "#...#", "#####"});
        r->setTile(1, 1, TILE_SACREDISLE);
        avatar = place(MOB_AVATAR, r, 1, 1);
    }
    void TearDown() override
    {
        glbFinalPax = false;
        glbCurPhase = 0;
        WalkTest::TearDown();
    }

    ROOM *r = nullptr;
    MOB *avatar = nullptr;
};

TEST_F(MeditateTest, TheIsleRestoresManaToOneWhoCarriesABook)
{
    struct Case {
        const char *name;
        ITEM_NAMES book;
        bool finalPax;
        bool restored;
    };
    const Case cases[] = {
        {"a spell book", ITEM_BOOK_RECTIFICATION, false, true},
        {"the book of secrets", ITEM_BOOK_SECRETS, false, true},
        {"no book", ITEM_NONE, false, false},
        {"a book that teaches no spell", ITEM_BOOK_SILENCE, false, false},
        {"after the peaceful end", ITEM_BOOK_SECRETS, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        events.events.clear();
        glbFinalPax = c.finalPax;
        if (c.book != ITEM_NONE)
            avatar->addItem(ITEM::create(c.book));
        // Sets mana to exactly 10 whatever the round before left, for example by adding -40 to 50.
        avatar->gainMP(10 - avatar->getMP());
        ASSERT_TRUE(avatar->actionMeditate());
        EXPECT_EQ(count("You close your eyes and meditate."), 1);
        EXPECT_TRUE(avatar->getMeditatePos() == avatar->getPos());
        EXPECT_EQ(avatar->getMP(), c.restored ? 50 : 10);
        EXPECT_EQ(count("Energy flows into you!"), c.restored ? 1 : 0);
        EXPECT_EQ(events.events.size(), c.restored ? 1u : 0u);
        if (c.restored) {
            EXPECT_EQ(events.events[0].attr, ATTR_BLACK_ON_SKY);
            EXPECT_TRUE(events.events[0].pos == avatar->getPos());
        }
        // The second call ends the meditation, so that the next case starts one afresh.
        ASSERT_TRUE(avatar->actionMeditate());
        if (ITEM *book = c.book != ITEM_NONE ? avatar->lookupItem(c.book) : nullptr) {
            // removeItem only takes the book out of the inventory; deleting it falls to the
            // caller. It has to go, or the next case would still find it carried.
            avatar->removeItem(book, true);
            delete book;
        }
    }
}

TEST_F(MeditateTest, TheViewWandersAndStoppingCostsATurnInTheOddPhases)
{
    for (int phase = 0; phase < 4; phase++) {
        SCOPED_TRACE(phase);
        messages.clear();
        // A new avatar each round drops the position and any skipped turn left by the phase
        // before.
        delete avatar;
        avatar = place(MOB_AVATAR, r, 1, 1);
        glbCurPhase = phase;
        ASSERT_TRUE(avatar->actionMeditate());
        EXPECT_TRUE(avatar->actionBump(1, 0));
        EXPECT_TRUE(avatar->actionBump(1, 0));
        EXPECT_TRUE(avatar->getMeditatePos() == r->buildPos(3, 1));
        EXPECT_TRUE(avatar->getPos() == r->buildPos(1, 1));

        ASSERT_TRUE(avatar->actionMeditate());
        EXPECT_EQ(count("You stop meditating."), 1);
        EXPECT_FALSE(avatar->getMeditatePos().valid());
        // Stopping in phase 1 or 3 marks the next turn as skipped; the mark does not itself make
        // the bump below fail.
        EXPECT_EQ(avatar->skipsNextTurn(), phase == 1 || phase == 3);
        // The body walks again.
        EXPECT_TRUE(avatar->actionBump(1, 0));
        EXPECT_TRUE(avatar->getPos() == r->buildPos(2, 1));
    }
}

TEST_F(MeditateTest, OffTheIsleMeditationIsRefused)
{
    avatar->move(r->buildPos(2, 1), false);
    EXPECT_FALSE(avatar->actionMeditate());
    EXPECT_EQ(count("This location is not tranquil enough to support meditation."), 1);
    EXPECT_FALSE(avatar->getMeditatePos().valid());
}

} // namespace
