// The inventory, item action and spell menus on the real console, with the commands they send.
#include "frame_fixture.h"

#include "app/item_menus.h"
#include "creatures/mob.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "ui/msg_recorder.h"

#include <string>
#include <vector>

namespace
{

void pushEnter()
{
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
}
void pushEscape()
{
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
}
void pushSpace()
{
    pushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, " ");
}
void pushDown()
{
    pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, nullptr);
}

// Reads whatever glbChooser holds now. Tests also call this after a menu has closed, when the
// chooser still keeps the lines it was last filled with.
std::vector<std::string> chooserLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < glbChooser->getNumChoices(); i++)
        lines.push_back(glbChooser->getChoiceText(i).buffer());
    return lines;
}

// The avatar on a small level of its own, shown to the menus as the interface's copy; the
// menus' commands are recorded instead of reaching the engine.
class MenuTest : public FrameTest
{
  protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ROOM *room = drawRoom(*map, {"..."});
        avatar = placeMob(MOB_AVATAR, room->buildPos(1, 0));
        map->setAvatar(avatar);
        menu_setRecorder([this](const COMMAND &c) { sent.push_back(c); });
        // These three are globals that outlive a test, so they are put back to nothing remembered.
        // Otherwise the line a menu opens on would depend on which test ran before.
        glbLastItemIdx = 0;
        glbLastItemAction = ACTION_NONE;
        glbLastSpell = SPELL_NONE;
    }
    void TearDown() override
    {
        // The recorder's lambda captured this fixture's pointer, so it is taken out before the
        // fixture is destroyed.
        menu_setRecorder(nullptr);
        FrameTest::TearDown();
    }

    // Each frame takes the engine's copy (none here): the level is shown again before a menu.
    void show()
    {
        // Already shown: returning here avoids taking a second reference for the same pointer.
        if (glbMap == map.map)
            return;
        if (glbMap)
            glbMap->decRef();
        // glbMap gets a reference of its own, so that dropping it later does not use up the one
        // the MAP_HOLDER has.
        map->incRef();
        glbMap = map.map;
    }
    void inventory()
    {
        show();
        inventoryMenu();
    }
    void spells()
    {
        show();
        zapMenu();
    }

    // Gives back the index of the new item, taking it to be the last entry of the inventory. Tests
    // use that index both as the menu line and for idOf().
    int carry(ITEM_NAMES kind)
    {
        avatar->addItem(ITEM::create(kind));
        return avatar->inventory().entries() - 1;
    }
    ITEM *item(int index) const { return avatar->inventory()(index); }
    // What the menus send for the item on a line.
    int idOf(int index) const { return item(index)->getUID(); }
    // Where the numbers go depends on the action: a plain item action puts the item's id in dx, a
    // throw puts the direction in dx and dy and the id in dz, and a cast puts the spell in dz.
    void expectSent(ACTION_NAMES action, int dx, int dy, int dz) const
    {
        // An ASSERT, since sent[0] does not exist when nothing was sent. It leaves this helper
        // alone, and the calling test carries on.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].myAction, action);
        EXPECT_EQ(sent[0].myDX, dx);
        EXPECT_EQ(sent[0].myDY, dy);
        EXPECT_EQ(sent[0].myDZ, dz);
    }

    MSG_RECORDER messages;
    MAP_HOLDER map;
    MOB *avatar = nullptr;
    // Grows over a whole test, so a test that opens several menus clears it before expecting the
    // next command.
    std::vector<COMMAND> sent;
};

TEST_F(MenuTest, EachKindOfItemOffersItsOwnActions)
{
    // lines and codes run in parallel: codes[i] is the action that choosing lines[i] stands for.
    struct Case {
        ITEM_NAMES kind;
        std::vector<std::string> lines;
        std::vector<ACTION_NAMES> codes;
    };
    const Case cases[] = {
        {ITEM_RED_POTION,
         {"[ ] Do nothing", "[X] Examine", "[Q] Quaff", "[T] Throw", "[D] Drop"},
         {ACTION_NONE, ACTION_EXAMINE, ACTION_QUAFF, ACTION_THROW, ACTION_DROP}},
        {ITEM_RUBY_RING,
         {"[ ] Do nothing", "[X] Examine", "[W] Wear", "[D] Drop"},
         {ACTION_NONE, ACTION_EXAMINE, ACTION_WEAR, ACTION_DROP}},
        {ITEM_POISON, {"[ ] Do nothing", "[X] Examine"}, {ACTION_NONE, ACTION_EXAMINE}},
        {ITEM_SHORT_BOW,
         {"[ ] Do nothing", "[X] Examine", "[B] Break", "[D] Drop"},
         {ACTION_NONE, ACTION_EXAMINE, ACTION_BREAK, ACTION_DROP}},
        {ITEM_APPLE,
         {"[ ] Do nothing", "[X] Examine", "[E] Eat", "[D] Drop"},
         {ACTION_NONE, ACTION_EXAMINE, ACTION_EAT, ACTION_DROP}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(glb_itemdefs[c.kind].name);
        ITEM *thing = ITEM::create(c.kind);
        ACTION_NAMES codes[MAX_ITEM_ACTIONS];
        buildAction(thing, codes);
        EXPECT_EQ(chooserLines(), c.lines);
        // The array has room for MAX_ITEM_ACTIONS entries and starts uninitialised, so only as
        // many as there are expected lines are read.
        EXPECT_EQ(std::vector<ACTION_NAMES>(codes, codes + c.codes.size()), c.codes);
        // With ACTION_NONE remembered, the menu opens on "Do nothing".
        EXPECT_EQ(glbChooser->getChoice(), 0);
        // The item never went into an inventory, so the test still owns it.
        delete thing;
    }
    ACTION_NAMES codes[MAX_ITEM_ACTIONS];
    buildAction(nullptr, codes);
    EXPECT_EQ(chooserLines(), std::vector<std::string>{"Nothing to do with nothing."});
}

TEST_F(MenuTest, TheActionChosenLastOpensTheNextMenuWhereOffered)
{
    int red = carry(ITEM_RED_POTION);
    int blue = carry(ITEM_BLUE_POTION);
    int ring = carry(ITEM_RUBY_RING);
    pushDown();
    pushDown();
    pushEnter();
    EXPECT_TRUE(useItem(avatar, item(red)));
    expectSent(ACTION_QUAFF, idOf(red), 0, 0);
    EXPECT_EQ(glbLastItemAction, ACTION_QUAFF);
    EXPECT_FALSE(glbChooserActive);

    ACTION_NAMES codes[MAX_ITEM_ACTIONS];
    buildAction(item(blue), codes);
    EXPECT_STREQ(glbChooser->getChoiceText(glbChooser->getChoice()).buffer(), "[Q] Quaff");
    buildAction(item(ring), codes);
    EXPECT_EQ(glbChooser->getChoice(), 0);

    // A letter acts whether or not it is offered, and is not remembered.
    sent.clear();
    pushLetter('d');
    EXPECT_TRUE(useItem(avatar, item(ring)));
    expectSent(ACTION_DROP, idOf(ring), 0, 0);
    EXPECT_EQ(glbLastItemAction, ACTION_QUAFF);
}

TEST_F(MenuTest, InventoryLettersActOnTheChosenLineUnchecked)
{
    int sword = carry(ITEM_LONG_SWORD);
    // The remembered line is clamped to the list.
    glbLastItemIdx = 10;
    pushLetter('q');
    inventory();
    expectSent(ACTION_QUAFF, idOf(sword), 0, 0);
    EXPECT_EQ(glbLastItemIdx, sword);
    EXPECT_FALSE(glbChooserActive);

    // Enter opens the action menu; Escape there comes back to the inventory, which Escape closes.
    sent.clear();
    // One Enter and two Escapes are all the keys there are: the first Escape must leave the action
    // menu alone and the second the inventory.
    pushEnter();
    pushEscape();
    pushEscape();
    inventory();
    EXPECT_TRUE(sent.empty());
    // The action menu had overwritten the chooser, so finding the knife on the first line shows
    // that the inventory was built again after the first Escape.
    EXPECT_EQ(chooserLines()[0], "kitchen knife (equipped)");
}

TEST_F(MenuTest, ThrowingCancelledAtThePromptQueuesNothing)
{
    int potion = carry(ITEM_RED_POTION);
    glbLastItemIdx = potion;
    pushLetter('t');
    // This Escape answers the direction prompt, not the inventory list. The cancelled throw also
    // closes the inventory, since no further key is queued.
    pushEscape();
    inventory();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(glbChooserActive);
    EXPECT_NE(messages.text().find("Throw in which direction?  Cancelled.  "), std::string::npos)
        << messages.text();

    glbLastItemIdx = potion;
    pushLetter('t');
    // At the prompt "l" means east, giving (1, 0). The same letters up to this point sent nothing
    // above, so the direction alone makes the difference.
    pushLetter('l');
    inventory();
    expectSent(ACTION_THROW, 1, 0, idOf(potion));
    EXPECT_NE(messages.text().find("East"), std::string::npos);
}

TEST_F(MenuTest, SpellsComeFromTheBooksCarried)
{
    // Enter on the single line shown without books must close the menu without sending a cast.
    pushEnter();
    spells();
    EXPECT_EQ(chooserLines(), std::vector<std::string>{"You know no magic spells."});
    EXPECT_TRUE(sent.empty());

    carry(ITEM_BOOK_RECTIFICATION);
    carry(ITEM_BOOK_CONFLAGRATION);
    // Heal needs no direction: no prompt, and (0, 0).
    pushDown();
    pushEnter();
    spells();
    EXPECT_EQ(chooserLines(), (std::vector<std::string>{"Cast Fireball", "Cast Heal"}));
    expectSent(ACTION_CAST, 0, 0, SPELL_HEAL);
    // The recorder keeps all messages since the test began, so this has to be checked before the
    // Fireball step, which does prompt.
    EXPECT_EQ(messages.text().find("direction"), std::string::npos);
    EXPECT_EQ(glbLastSpell, SPELL_HEAL);

    // The list opens on Heal; up to Fireball, and Space at its prompt cancels.
    sent.clear();
    pushKey(SDLK_UP, SDL_SCANCODE_UP, nullptr);
    // "z" accepts the line under the cursor, as Enter does.
    pushLetter('z');
    pushSpace();
    spells();
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(messages.text().find("Cast in which direction?  Cancelled.  "), std::string::npos)
        << messages.text();
    // A cast cancelled at the prompt is not remembered, so Heal stays the spell the list opens on.
    EXPECT_EQ(glbLastSpell, SPELL_HEAL);
}

} // namespace

namespace
{
// Rows are joined with line breaks, so a search cannot match text that merely runs from one row
// into the next.
std::string popUpText()
{
    std::string text;
    for (int r = 0; r < glbPopUp->getH(); r++)
        text += std::string(glbPopUp->rowText(r).buffer()) + "\n";
    return text;
}
} // namespace

TEST_F(FrameTest, ExaminingStartsOnTheAvatarAndSpaceShowsWhatStandsThere)
{
    startLevel();
    // No direction key comes before Space, so what is shown is the square the examining starts on,
    // which is the avatar's own.
    pushSpace();
    pushLetter('x');
    doExamine();
    EXPECT_NE(popUpText().find("Melee Weapon: kitchen knife"), std::string::npos) << popUpText();
    EXPECT_EQ(glbInvertX, -1);
    EXPECT_EQ(glbInvertY, -1);
}
