// A small played world for the save tests: two rooms joined by a portal, an avatar with its
// gear, a rat, a coin stack, and game-wide state that differs from a new game's.
#pragma once

#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "world/game_state.h"

#include <string>

// Sets every game-wide value the save holds to something a new game would not have.
inline void setPlayedGlobals()
{
    glbDelusion = 50;
    glbWasDeluded = 50;
    glbFinalPax = false;
    for (int k = 0; k < NUM_ITEMS; k++)
        glbItemIded[k] = k % 3 == 0;
    glbItemMagicClass[ITEM_RED_POTION] = 4;
    glbItemMagicClass[ITEM_RUBY_RING] = 2;
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        glbRoomDiscovered[t] = t % 2;
        glbRoomLooted[t] = t == ROOMTYPE_DEPTH2;
    }
    for (int s = 0; s < NUM_SPELLS; s++)
        glbManaSpent[s] = 10 * s;
    glbQuestActive[1] = true;
}

// What a new game starts with.
inline void resetGlobals()
{
    glb_game() = GAME_STATE();
}

class SavedTurnWorld : public TurnWorld
{
  protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        avatar = placeAvatar(at(0, 3, 3));
        rat = placeMob(MOB_RAT, at(1, 3, 3));
        ITEM *coins = ITEM::create(ITEM_GOLD);
        coins->setCount(17);
        coins->move(at(0, 2, 2));
        setPlayedGlobals();
        bytes = map->saveBytes();
    }
    void TearDown() override { resetGlobals(); }

    MOB *avatar = nullptr;
    MOB *rat = nullptr;
    std::string bytes;
};
