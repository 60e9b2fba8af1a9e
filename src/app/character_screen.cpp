// The character screen ("C"): the avatar's numbers over the running frame.
#include "app/character_sheet.h"
#include "app/interface.h"

#include "engine/engine.h"
#include "world/map.h"

#include <string>

GAME_FACTS character_facts()
{
    GAME_FACTS facts;
    facts.seed = glbEngine->gameSeed();
    facts.turns = glbEngine->turnsPlayed();
    return facts;
}

void showCharacterScreen()
{
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    if (!avatar)
        return;
    std::string text = "Your character\n\n" + character_sheet(*glbMap, *avatar, character_facts());
    popupText(text.c_str(), 0);
}
