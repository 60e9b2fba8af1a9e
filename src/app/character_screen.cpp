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
    // The pop-up's panel less its border.
    const int textWidth = 48;
    std::string text = "Your character\n\n" +
                       character_wrap(character_sheet(*glbMap, *avatar, character_facts()), textWidth);
    popupText(text.c_str(), 0);
}
