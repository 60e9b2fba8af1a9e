// The unique-id counter that items and creatures share, kept in the game.
#include "items/item.h"

#include "world/game_state.h"

int glb_allocUID()
{
    return glbUniqueId++;
}

void glb_reportUID(int id)
{
    if (id >= glbUniqueId)
        glbUniqueId = id + 1;
}
