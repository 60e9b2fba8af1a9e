// Identification: the potion and ring classes of the game and what is known of them.
#include "items/item.h"

#include "world/game_state.h"

int ITEM::getMagicClass() const
{
    return glbItemMagicClass[myDefinition];
}

bool ITEM::isMagicClassKnown() const
{
    return glbItemIded[myDefinition];
}

void ITEM::markMagicClassKnown()
{
    glbItemIded[myDefinition] = true;
}
