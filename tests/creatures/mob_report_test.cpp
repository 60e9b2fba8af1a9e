// Creatures: reports seen by the avatar, conditions that come and run out, screen events, the
// examine text and the text entries every creature needs.
#include "core/rand.h"
#include "core/text.h"
#include "creatures/creature_fixture.h"
#include "fixtures/event_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets its own small world and a recorder holding the whole message panel, its sentences
// followed by two spaces. As the later member, the recorder is built after the world and destroyed
// before it.
class MobReportTest : public ::testing::Test
{
  protected:
    SMALL_WORLD world;
    MSG_RECORDER panel;
};

TEST_F(MobReportTest, OnlyWhatTheAvatarSeesIsReported)
{
    // The avatar's report must come through even with its own square out of view, so the avatar
    // counts as seen whatever the flag says.
    world.avatar->getPos().setFlag(MAPFLAG_FOV, false);
    world.avatar->formatAndReport("%S <wait>.");
    world.rat->formatAndReport("%S <squeak> at %O.", world.avatar);
    world.rat->getPos().setFlag(MAPFLAG_FOV, false);
    world.rat->formatAndReport("%S <gnaw> %o.", "a bone");
    world.rat->formatAndReport(BUF());
    EXPECT_EQ(panel.text(), "You wait.  A rat squeaks at you.  ");
    EXPECT_FALSE(world.rat->isAvatarOrInView());
    EXPECT_TRUE(world.avatar->isAvatarOrInView());
}

TEST_F(MobReportTest, ConditionsAnnounceThemselvesAndRunOutForTheAvatarOnly)
{
    world.avatar->giftItem(ITEM_SLOW);
    world.rat->giftItem(ITEM_SLOW);
    // Hidden between its two gifts, the rat has its slowness announced but not its poison.
    world.rat->getPos().setFlag(MAPFLAG_FOV, false);
    world.rat->giftItem(ITEM_POISON);
    EXPECT_EQ(panel.text(), "Your muscles slow.  Its muscles slow.  ");
    panel.clear();
    // A timer of 4 lasts five heartbeats.
    for (int beat = 1; beat <= 5; beat++) {
        SCOPED_TRACE(beat);
        // Checked before the timers run, so slowness is still there after four runs and gone after
        // the fifth.
        EXPECT_TRUE(world.avatar->hasItem(ITEM_SLOW));
        world.avatar->runItemTimers();
        world.rat->runItemTimers();
    }
    EXPECT_FALSE(world.avatar->hasItem(ITEM_SLOW));
    EXPECT_EQ(panel.text(), "You regain normal movement.  ");
    // The same five calls do not move the rat's timers on: its slowness outlasts the avatar's.
    EXPECT_TRUE(world.rat->hasItem(ITEM_SLOW));
    EXPECT_EQ(world.rat->lookupItem(ITEM_POISON)->getTimer(), 10);
    EXPECT_EQ(world.avatar->inventory().entries(), 2);
}

// A timer of 0 runs out on the first heartbeat. Speed, given last, ends before blindness, so the
// inventory is walked from its end, where a removal cannot shift the entries still to be visited.
TEST_F(MobReportTest, TimersRunFromTheLastItemAndSparePermanentOnes)
{
    world.avatar->giftItem(ITEM_ENRAGED);
    world.avatar->giftItem(ITEM_BLIND)->setTimer(0);
    world.avatar->giftItem(ITEM_HASTED)->setTimer(0);
    world.avatar->runItemTimers();
    EXPECT_EQ(panel.text(), "You are enraged!  You are blinded!  You speed up!  "
                            "You slow down.  You can see!  ");
    EXPECT_TRUE(world.avatar->hasItem(ITEM_ENRAGED));
    // This pointer frees the knife once removeItem has taken it out of the inventory. Two entries
    // at the start and three gifts make five; two run out, the knife goes, two remain.
    std::unique_ptr<ITEM> knife(world.avatar->lookupItem(ITEM_KITCHEN_KNIFE));
    world.avatar->removeItem(knife.get(), true);
    EXPECT_EQ(world.avatar->inventory().entries(), 2);
    EXPECT_EQ(panel.text().find("knife"), std::string::npos);
}

TEST_F(MobReportTest, ScreenEventsFollowTheCreature)
{
    static char key;
    // Only the address matters: it gives the map a non-null display, and nothing may read through
    // it, as no DISPLAY lies behind it.
    DISPLAY *display = reinterpret_cast<DISPLAY *>(&key);
    EVENT_RECORDER sink;
    event_registerSink(&sink);
    // Posted while the map has no display, this first event is dropped; the single one checked
    // below is the second.
    world.rat->postEvent(EVENTTYPE_SHOUT, '!', ATTR_YELLOW, "*squeak*");
    world.map->setDisplay(display);
    world.rat->postEvent(EVENTTYPE_SHOUT, '!', ATTR_YELLOW, "*squeak*");
    // Unregistered before the first ASSERT, which could return early and leave the global pointer
    // aimed at a dead local.
    event_registerSink(nullptr);
    ASSERT_EQ(sink.events.size(), 1u);
    const EVENT &e = sink.events[0];
    EXPECT_FALSE(e.pos.valid());
    EXPECT_EQ(e.mobuid, world.rat->getUID());
    EXPECT_EQ(e.type, EVENTTYPE_SHOUT);
    EXPECT_EQ(e.symbol, '!');
    EXPECT_EQ(e.attr, ATTR_YELLOW);
    EXPECT_STREQ(e.text, "*squeak*");
}

class MobTextTest : public ::testing::Test
{
  protected:
    // A new game and a seeded generator, so the orc's name drawn does not hang on what the tests
    // run before left in the generator; this seed draws plain "orc", which heads as "Orc".
    void SetUp() override
    {
        glb_game() = GAME_STATE();
        rand_setseed(5);
        ASSERT_TRUE(text_loadfile(ORC_SOURCE_DIR "/game/text.txt"));
    }
    void TearDown() override { text_clear(); }

    // A failed lookup still returns a string, one that starts with "Missing text entry", so the
    // prefix has to be tested as well as emptiness.
    static bool hasEntry(const char *name)
    {
        BUF entry = text_lookup("mob", name);
        return entry.isstring() && !entry.startsWith("Missing text entry");
    }
};

// MOB_NONE is never made, so it needs no text.
TEST_F(MobTextTest, EveryCreatureTheGameCanDescribeHasItsText)
{
    for (int kind = MOB_NONE + 1; kind < NUM_MOBS; kind++) {
        std::unique_ptr<MOB> mob(MOB::create(MOB_NAMES(kind)));
        SCOPED_TRACE(mob->getRawName());
        EXPECT_TRUE(hasEntry(mob->getRawName()));
    }
    EXPECT_TRUE(hasEntry("orc"));
}

TEST_F(MobTextTest, TheExamineTextShowsHealthAttacksAndTheEntry)
{
    SMALL_WORLD world;
    MOB *kobold = world.place(MOB_KOBOLD, 2);
    MOB *farmer = world.place(MOB_FARMER, 3);
    const std::string rat = world.rat->getLongDescription().buffer();
    const std::string ratEntry = text_lookup("mob", "rat").buffer();
    // rfind from position 0 is a starts-with test. This check and the next pin both ends of the
    // damage figures, 0 and 4, and leave the middle ones open.
    EXPECT_EQ(rat.rfind("Rat\n\nHealth: 2\nMelee Weapon: teeth (0..", 0), 0u) << rat;
    EXPECT_NE(rat.find("..4)\n\n" + ratEntry), std::string::npos) << rat;
    EXPECT_EQ(rat.find("Ranged"), std::string::npos);

    const std::string archer = kobold->getLongDescription().buffer();
    EXPECT_NE(archer.find("\nMelee Weapon: fists (1..1..1..1..1)\n"
                          "Ranged Weapon: bow (1..1..2..3..3), Range 5\n\n"),
              std::string::npos)
        << archer;

    const std::string self = world.avatar->getLongDescription().buffer();
    EXPECT_EQ(self.rfind("You\n\nHealth: 50\nMelee Weapon: kitchen knife (", 0), 0u) << self;
    EXPECT_NE(self.find(text_lookup("mob", "You").buffer()), std::string::npos);

    // Declared only now, so the descriptions above are read without it; under it the farmer is
    // shown as an orc, with question marks for its figures.
    DELUSION delusion;
    const std::string orc = farmer->getLongDescription().buffer();
    const std::string orcEntry = text_lookup("mob", "orc").buffer();
    // The orc's name is drawn at random, capitalized as it heads the text.
    const std::string named = orc.substr(0, orc.find('\n'));
    EXPECT_THAT(named, ::testing::AnyOf("Orc", "Blood-slathering orc", "Grevish orc",
                                        "Enraged orc", "Evil orc"))
        << orc;
    EXPECT_EQ(orc.substr(named.size()), "\n\nHealth: ??\nMelee Weapon: ??\n\n" + orcEntry);
}

TEST(MobText, MissingEntriesAreLeftOut)
{
    // The text table is global, so it is emptied first. Without an entry the description ends at
    // the blank line and does not show the "Missing text entry" wording.
    text_clear();
    std::unique_ptr<MOB> rat(MOB::create(MOB_RAT));
    const std::string text = rat->getLongDescription().buffer();
    EXPECT_EQ(text.substr(text.size() - 3), ")\n\n");
}
} // namespace
