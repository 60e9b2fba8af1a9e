// The item and shop menus against a running engine: a menu shows a copy of the level, which the
// engine has left behind by the time the choice arrives; what is chosen is acted on by identity,
// or refused without a turn.
#include "frame_fixture.h"

#include "app/item_menus.h"
#include "app/shop_menu.h"
#include "creatures/mob.h"
#include "creatures/shop.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <fstream>
#include <functional>
#include <string>

namespace
{

class StaleMenuTest : public MessagesFrameTest
{
  protected:
    // A game whose avatar setup changed, resumed from its save so that the engine plays it.
    void resume(const std::function<void(MOB *)> &setup)
    {
        startLevel();
        MAP *shown = glbEngine->copyMap();
        ASSERT_NE(shown, nullptr);
        MAP *level = new MAP(*shown);
        level->incRef();
        shown->decRef();
        // The items made here take their ids from the level's game, as the engine's would.
        glb_game() = level->game();
        setup(level->getAvatar());
        std::ofstream(MAP::SAVE_FILE, std::ios::binary) << level->saveBytes();
        level->decRef();
        glbEngine->queue(ACTION_RESTART, 1);
        ASSERT_TRUE(glbEngine->awaitRebuild(redrawWorld));
        ASSERT_TRUE(drawUntil([] { return glbEngine->awaitQueued(0); }));
        redrawWorld();
    }

    static MOB *shownAvatar() { return glbMap ? glbMap->getAvatar() : nullptr; }
    static ITEM *shownItem(int uid)
    {
        MOB *avatar = shownAvatar();
        return avatar ? avatar->carriedItem(uid) : nullptr;
    }

    // The engine carries out the command while the interface draws nothing: the interface's
    // copy stays the one from before it. It waits for all that was queued, as a count taken
    // here would be one short after a save's answer, which comes before the save is counted.
    void engineMovesOn(const COMMAND &command)
    {
        glbEngine->queue(command);
        ASSERT_TRUE(glbEngine->awaitQueued(60000));
    }

    // The engine has carried out everything queued, and its newest level is shown.
    void catchUp()
    {
        glbEngine->queue(ACTION_SAVE);
        glbEngine->awaitSave(redrawWorld);
        redrawWorld();
    }

    // The clock of the engine's newest level, which the interface need not show yet.
    static int publishedTurn()
    {
        MAP *level = glbEngine->copyMap();
        const int turn = level->game().myGameMoves;
        level->decRef();
        return turn;
    }

    static int coins()
    {
        ITEM *gold = shownAvatar()->lookupItem(ITEM_GOLD);
        return gold ? gold->getCount() : 0;
    }

    // A condition that runs out at the avatar's next move, then two unknown potions.
    void carryHasteThenPotions(MOB *avatar)
    {
        ITEM *haste = ITEM::create(ITEM_HASTED);
        haste->setTimer(0);
        avatar->addItem(haste);
        ITEM *red = ITEM::create(ITEM_RED_POTION);
        ITEM *blue = ITEM::create(ITEM_BLUE_POTION);
        // One of each: a quaff or a throw takes the item.
        red->setCount(1);
        blue->setCount(1);
        avatar->addItem(red);
        avatar->addItem(blue);
        ITEM *gold = ITEM::create(ITEM_GOLD);
        gold->setCount(100);
        avatar->addItem(gold);
        red_ = red->getUID();
        blue_ = blue->getUID();
    }

    int red_ = -1, blue_ = -1;
};

int placeOf(const MOB *avatar, const ITEM *item)
{
    for (int i = 0; i < avatar->inventory().entries(); i++)
        if (avatar->inventory()(i) == item)
            return i;
    return -1;
}

// The menu's line of the text given; -1 when there is none.
int lineOf(const std::string &text)
{
    for (int i = 0; i < glbChooser->getNumChoices(); i++)
        if (glbChooser->getChoiceText(i).buffer() == text)
            return i;
    return -1;
}

std::string nameOf(const ITEM *item)
{
    return item->getName().buffer();
}

TEST_F(StaleMenuTest, AnIdentificationBoughtFromAMenuOfAnOlderPackIdentifiesTheItemShown)
{
    // Caught: haste ran out in the turn the elder's shop opened, the menu shown had the pack
    // before it, and its "Identify red potion" named the place the blue potion then held.
    resume([this](MOB *avatar) { carryHasteThenPotions(avatar); });
    ASSERT_TRUE(shownAvatar()->hasItem(ITEM_HASTED));
    ASSERT_FALSE(shownItem(red_)->isMagicClassKnown());
    ASSERT_FALSE(shownItem(blue_)->isMagicClassKnown());
    const std::string redName = nameOf(shownItem(red_));

    // The turn of the chat: the haste runs out, and the shop is opened.
    engineMovesOn({ACTION_WAIT, 0, 0, 0});
    glbEngine->shopRequest(MOB_ELDER);
    PTRLIST<COMMAND> offers;
    buildShopMenu(MOB_ELDER, offers);
    const int line = lineOf("10 gold - Identify " + redName);
    ASSERT_GE(line, 0);
    const int steps = glbChooser->getChoice() - line;
    for (int i = 0; i < steps; i++)
        pushLetter('k');
    pushLetter('z');
    EXPECT_EQ(glbEngine->getNextShopper(), MOB_ELDER);
    runShop(MOB_ELDER);

    catchUp();
    EXPECT_FALSE(shownAvatar()->hasItem(ITEM_HASTED));
    EXPECT_TRUE(shownItem(red_)->isMagicClassKnown());
    EXPECT_FALSE(shownItem(blue_)->isMagicClassKnown());
    EXPECT_EQ(coins(), 90);
}

TEST_F(StaleMenuTest, AnOfferNoLongerMadeIsRefusedWithAWordAndNoTurn)
{
    // The red potion was identified meanwhile (by a scroll, a quaff, another shop): its offer,
    // still on the menu shown, buys nothing.
    resume([this](MOB *avatar) { carryHasteThenPotions(avatar); });
    glbEngine->shopRequest(MOB_ELDER);
    PTRLIST<COMMAND> offers;
    buildShopMenu(MOB_ELDER, offers);
    const int line = lineOf("10 gold - Identify " + nameOf(shownItem(red_)));
    ASSERT_GE(line, 0);
    const COMMAND chosen = offers(line);
    engineMovesOn({ACTION_QUAFF, red_, 0, 0});
    glbChooserActive = false;
    catchUp();
    const int turn = glbMap->game().myGameMoves;
    glbEngine->shopRequest(MOB_ELDER);
    glbEngine->queue(chosen);
    catchUp();
    EXPECT_EQ(glbMap->game().myGameMoves, turn);
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(messagesShow("That is no longer on offer."));
}

TEST_F(StaleMenuTest, AQuaffChosenFromAnOlderPackDrinksThePotionChosen)
{
    // Caught: the inventory named its line's place in the pack, which the haste running out
    // had moved.
    resume([this](MOB *avatar) { carryHasteThenPotions(avatar); });
    const int blueLine = placeOf(shownAvatar(), shownItem(blue_));
    ASSERT_GE(blueLine, 0);
    engineMovesOn({ACTION_WAIT, 0, 0, 0});
    glbLastItemIdx = blueLine;
    pushLetter('q');
    inventoryMenu();

    catchUp();
    EXPECT_NE(shownItem(red_), nullptr);
    EXPECT_EQ(shownItem(blue_), nullptr);
}

TEST_F(StaleMenuTest, AThrowOfAPotionNoLongerCarriedIsRefusedWithoutATurn)
{
    // Caught: the throw named a place in the pack; the potion chosen was drunk before the
    // direction came, and the one after it took its place and was thrown.
    resume([this](MOB *avatar) { carryHasteThenPotions(avatar); });
    engineMovesOn({ACTION_WAIT, 0, 0, 0});
    redrawWorld();
    const int redLine = placeOf(shownAvatar(), shownItem(red_));
    ASSERT_GE(redLine, 0);
    // Drunk while the menu and its prompt are up, from the copy before.
    engineMovesOn({ACTION_QUAFF, red_, 0, 0});
    const int turn = publishedTurn();
    glbLastItemIdx = redLine;
    pushLetter('t');
    pushLetter('l');
    inventoryMenu();

    catchUp();
    EXPECT_EQ(glbMap->game().myGameMoves, turn);
    EXPECT_EQ(shownItem(red_), nullptr);
    EXPECT_NE(shownItem(blue_), nullptr) << "the potion after it was thrown";
    EXPECT_TRUE(messagesShow("You no longer carry that."));
}

TEST_F(StaleMenuTest, ASpellChosenWhileItsBookWasDroppedIsRefusedWithoutATurn)
{
    // Caught: the engine cast whatever spell a command named, its book carried or not.
    int book = -1;
    resume([&book](MOB *avatar) {
        ITEM *heal = ITEM::create(ITEM_BOOK_RECTIFICATION);
        avatar->addItem(heal);
        book = heal->getUID();
        avatar->gainHP(1 - avatar->getHP());
    });
    ASSERT_EQ(glb_spelldefs[SPELL_HEAL].book, ITEM_BOOK_RECTIFICATION);
    engineMovesOn({ACTION_DROP, book, 0, 0});
    const int turn = publishedTurn();
    const int hp = [] {
        MAP *level = glbEngine->copyMap();
        const int left = level->getAvatar()->getHP();
        level->decRef();
        return left;
    }();
    // The menu of the copy before the drop still lists the book's spell.
    pushLetter('z');
    zapMenu();

    catchUp();
    EXPECT_EQ(glbMap->game().myGameMoves, turn);
    EXPECT_EQ(shownAvatar()->getHP(), hp);
    EXPECT_TRUE(messagesShow("You no longer carry the book of that spell."));
}

TEST_F(StaleMenuTest, AThrowWhoseThrowerDiedWhileThePromptWaitedIsRefused)
{
    // The poisoned avatar, at one hit point, dies in the turns that pass while the menu and
    // its prompt show the copy from before.
    resume([this](MOB *avatar) {
        carryHasteThenPotions(avatar);
        // A sting comes in half the moves: in the ten a poison lasts by itself, about one
        // game in a thousand had none and the avatar lived.
        ITEM *poison = ITEM::create(ITEM_POISON);
        poison->setTimer(100);
        avatar->addItem(poison);
        avatar->gainHP(1 - avatar->getHP());
    });
    const int redLine = placeOf(shownAvatar(), shownItem(red_));
    ASSERT_GE(redLine, 0);
    auto dead = [] {
        MAP *level = glbEngine->copyMap();
        const bool gone = level->getAvatar()->isDead();
        level->decRef();
        return gone;
    };
    for (int i = 0; i < 100 && !dead(); i++)
        engineMovesOn({ACTION_WAIT, 0, 0, 0});
    ASSERT_TRUE(dead());
    glbLastItemIdx = redLine;
    pushLetter('t');
    pushLetter('l');
    inventoryMenu();

    catchUp();
    EXPECT_NE(shownItem(red_), nullptr);
    EXPECT_TRUE(messagesShow("Dead people can't move."));
}

} // namespace
