// Messages: the format language for the avatar and for a monster, turns and the message lock.
#include "creatures/msg.h"
#include "items/item.h"
#include "ui/msg_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
// Names the participants in a constant table that is built before any creature exists;
// MsgTest::who() turns them into pointers, with NOBODY as null.
enum WHO { NOBODY, AVATAR, RAT };

// One format with its participants and the exact text wanted. The verb is null unless the format
// uses %v, and the wanted text includes the two spaces added after a closing sentence end.
struct FormatCase {
    const char *name;
    const char *fmt;
    WHO subj, obj;
    const char *verb;
    const char *want;
};

// The escapes row shows several rules at once: %% gives a percent sign, %< a plain bracket that
// opens no verb, and the unknown %x vanishes. The two spaces are added only at the very end of a
// message, so "A rat falls. A rat rises?" keeps its single space in the middle, and "You grin"
// gets none.
const FormatCase theFormatCases[] = {
    {"avatar kills", "%S <kill> %O!", AVATAR, RAT, nullptr, "You kill a rat!  "},
    {"monster kills", "%S <kill> %O!", RAT, AVATAR, nullptr, "A rat kills you!  "},
    {"verb argument", "%S %v %O.", RAT, AVATAR, "bite", "A rat bites you.  "},
    {"verb argument, second person", "%S %v %O.", AVATAR, RAT, "bite", "You bite a rat.  "},
    {"possessive, avatar", "%r muscles slow.", AVATAR, NOBODY, nullptr, "Your muscles slow.  "},
    {"possessive, monster", "%r muscles slow.", RAT, NOBODY, nullptr, "Its muscles slow.  "},
    {"reflexive, avatar", "%S <decide> not to aim at %O.", AVATAR, AVATAR, nullptr,
     "You decide not to aim at yourself.  "},
    {"reflexive, monster", "%S <hit> %O.", RAT, RAT, nullptr, "A rat hits itself.  "},
    {"reflexive without article", "%S <see> %o.", RAT, RAT, nullptr, "A rat sees itself.  "},
    {"be, avatar", "%S <be> blinded!", AVATAR, NOBODY, nullptr, "You are blinded!  "},
    {"be, monster", "%S <be> blinded!", RAT, NOBODY, nullptr, "A rat is blinded!  "},
    {"only the first word of a verb", "%S <pick> up %O.", RAT, AVATAR, nullptr,
     "A rat picks up you.  "},
    {"object without article", "%S <eye> %o.", AVATAR, RAT, nullptr, "You eye rat.  "},
    {"escapes", "%S <be> 100%% %<sure>%x.", AVATAR, NOBODY, nullptr, "You are 100% <sure>.  "},
    {"a lone percent at the end", "%S <wait>%", AVATAR, NOBODY, nullptr, "You wait"},
    {"no participant", "%S <be> here.", NOBODY, NOBODY, nullptr, "A no tea is here.  "},
    {"every sentence capitalised", "%S <fall>. %S <rise>?", RAT, NOBODY, nullptr,
     "A rat falls. A rat rises?  "},
    {"no sentence end, no spaces", "%S <grin>", AVATAR, NOBODY, nullptr, "You grin"},
    {"empty format", "", AVATAR, NOBODY, nullptr, ""},
};

// Members are destroyed in reverse order, so the recorder unregisters itself while the creatures
// still exist.
class MsgTest : public ::testing::Test
{
  protected:
    MOB *who(WHO w) const { return w == AVATAR ? world.avatar : w == RAT ? world.rat : nullptr; }

    SMALL_WORLD world;
    MSG_RECORDER panel;
};

TEST_F(MsgTest, FormatsRenderForTheirParticipants)
{
    for (const FormatCase &c : theFormatCases) {
        SCOPED_TRACE(c.name);
        panel.clear();
        // The long form takes creature, item and text for the subject, then the verb, then
        // creature, item and text for the object.
        msg_format(c.fmt, who(c.subj), nullptr, nullptr, c.verb, who(c.obj), nullptr, nullptr);
        EXPECT_EQ(panel.text(), c.want);
    }
}

TEST_F(MsgTest, TextAndItemParticipantsTakeTheirOwnPerson)
{
    // A participant given as text can be plural: "arrows" takes "are", and its first letter is
    // raised at the start of the sentence.
    msg_format("%S <be> here.", nullptr, nullptr, "arrows", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(panel.text(), "Arrows are here.  ");
    panel.clear();
    msg_format("%S <yell>: \"%o\"", world.rat, "killer!");
    EXPECT_EQ(panel.text(), "A rat yells: \"Killer!\"  ");
    panel.clear();
    std::unique_ptr<ITEM> knife(ITEM::create(ITEM_KITCHEN_KNIFE));
    // The same item as subject and object turns the object into "itself", as it does for
    // creatures.
    msg_format("%S <cut> %O.", nullptr, knife.get(), nullptr, nullptr, nullptr, knife.get(),
               nullptr);
    EXPECT_EQ(panel.text(), "A kitchen knife cuts itself.  ");
    panel.clear();
    msg_format("%S <drop> %O.", world.avatar, knife.get());
    EXPECT_EQ(panel.text(), "You drop a kitchen knife.  ");
    EXPECT_EQ(msg_getPerson(nullptr, nullptr, nullptr), VERB_IT);
    // The avatar decides the person even when an item and a plural text are passed along; with no
    // participant at all the result is the third person.
    EXPECT_EQ(msg_getPerson(world.avatar, knife.get(), "arrows"), VERB_YOU);
}

TEST_F(MsgTest, ATurnIsOneParagraphAfterItsPrompt)
{
    msg_newturn();
    msg_format("%S <hit> %O.", world.avatar, world.rat);
    msg_format("%S %v %O.", world.rat, "bite", world.avatar);
    msg_report("Cancelled.");
    msg_newturn();
    msg_report("Shoot in what direction?  ");
    // The first prompt has no line feed before it because the recorder is still empty. The
    // question already ends in two spaces and gets no more, while "Cancelled." receives its two.
    EXPECT_EQ(panel.text(), "> You hit a rat.  A rat bites you.  Cancelled.  \n"
                            "> Shoot in what direction?  ");
}

TEST_F(MsgTest, APromptWithNothingReportedIsNotRepeated)
{
    msg_newturn();
    msg_newturn();
    EXPECT_EQ(panel.text(), "> ");
    // An empty report still counts as something reported.
    msg_format("", world.avatar);
    msg_newturn();
    msg_newturn();
    EXPECT_EQ(panel.text(), "> \n> ");
}

// "> > " opened a game: the new game's prompt was written beside the engine's, unlocked.
TEST_F(MsgTest, ANewGameStartsWithOnePromptWhateverWasWritten)
{
    const char *before[] = {"", "> ", "You hit a rat.  "};
    for (const char *text : before) {
        SCOPED_TRACE(text);
        msg_report(text);
        // A prompt is written only for the empty text, so the restart is tried after a bare prompt
        // from msg_newturn(), after a prompt that came in as reported text, and in the middle of a
        // line.
        if (!*text)
            msg_newturn();
        msg_restart();
        // The restart has cleared the recorder and left an unused prompt, so this call must add
        // nothing.
        msg_newturn();
        EXPECT_EQ(panel.text(), "> ");
    }
}

TEST_F(MsgTest, BadFormatsAreProgrammingErrors)
{
    // Each statement runs in a child process that has to die with a matching message, so the
    // fixture here is left as it was. The star is escaped because the second argument is a regular
    // expression.
    EXPECT_DEATH(msg_format("%S %v.", world.avatar), "verb");
    EXPECT_DEATH(msg_format("%S <hit a rat.", world.avatar), "\\*msg == '>'");
}

TEST_F(MsgTest, ReportsFromTwoThreadsNeverInterleave)
{
    const int perThread = 200;
    // Both threads share this job with the roles swapped, so their sentences can be told apart
    // afterwards. perThread is a constant and needs no capture.
    auto report = [this](MOB *subj, MOB *obj) {
        for (int i = 0; i < perThread; i++) {
            msg_newturn();
            msg_format("%S <hit> %O.", subj, obj);
        }
    };
    std::thread engine(report, world.avatar, world.rat);
    std::thread ui(report, world.rat, world.avatar);
    engine.join();
    ui.join();
    std::string rest = panel.text();
    int mine = 0, theirs = 0;
    const std::string a = "You hit a rat.  ", b = "A rat hits you.  ";
    // Walks the text one whole prompt or sentence at a time; anything else at the current position
    // means two writes were mixed, and FAIL() leaves the test. Prompts are not counted, since two
    // turns begun before either report share one prompt.
    for (size_t at = 0; at < rest.size();) {
        if (rest.compare(at, 3, "\n> ") == 0 || (at == 0 && rest.compare(0, 2, "> ") == 0))
            at += at == 0 ? 2 : 3;
        else if (rest.compare(at, a.size(), a) == 0)
            mine++, at += a.size();
        else if (rest.compare(at, b.size(), b) == 0)
            theirs++, at += b.size();
        else
            FAIL() << "torn text at " << at << ": " << rest.substr(at, 40);
    }
    EXPECT_EQ(mine, perThread);
    EXPECT_EQ(theirs, perThread);
}
} // namespace
