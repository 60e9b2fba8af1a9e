// MOB: what the avatar notices where it arrives, and the first steps into each kind of room:
// the final quake, and the book a room type may yield once.
#include "creatures/mob.h"

#include "core/rand.h"
#include "core/text.h"
#include "creatures/mob_outlet.h"
#include "creatures/msg.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

namespace
{

// "a long sword, an arrow and 5 gold coins"
BUF joinArticleNames(const PTRLIST<ITEM *> &items)
{
    BUF out;
    out.strcpy("");
    for (int i = 0; i < items.entries(); i++) {
        if (i)
            out.strcat(i == items.entries() - 1 ? " and " : ", ");
        out.strcat(items(i)->getArticleName().buffer());
    }
    return out;
}

} // namespace

void MOB::reportSquare(const POS &p)
{
    if (!isAvatar())
        return;
    PTRLIST<MOB *> mobs;
    p.getAllMobs(mobs);
    for (int i = 0; i < mobs.entries(); i++) {
        if (mobs(i) != this) {
            formatAndReport("%S <see> %O.", mobs(i));
            break;
        }
    }
    PTRLIST<ITEM *> items;
    if (p.allItems(items))
        formatAndReport("%S <see> %o.", joinArticleNames(items).buffer());
    const TILE_DEF &tile = glb_tiledefs[p.tile()];
    // Furniture and the like are noted in passing; a walk goes on past them.
    if (tile.notable) {
        MSG_ROUTINE passing;
        formatAndReport("%S <see> %O.", tile.name);
    }
}

void MOB::discoverRoom()
{
    ROOMTYPE_NAMES type = myPos.roomType();
    if (!glbRoomDiscovered[type]) {
        glbRoomDiscovered[type] = true;
        if (type == ROOMTYPE_FINAL) {
            getMap()->triggerFinalCollapse();
            mob_outlet().popupText(text_lookup("room", "finalquake"));
        }
        return;
    }
    if (glbRoomLooted[type])
        return;
    const ROOMTYPE_DEF &def = glb_roomtypedefs[type];
    if (!rand_chance(def.lootchance) || def.lootitem == ITEM_NONE || hasItem(def.lootitem))
        return;
    glbRoomLooted[type] = true;
    ITEM *book = ITEM::create(def.lootitem);
    formatAndReport("%S <pick> up %O.", book);
    BUF text = text_lookup("room", "loot");
    BUF shown;
    shown.sprintf("%s\n\n%s", text.buffer(), book->getLongDescription().buffer());
    addItem(book);
    mob_outlet().popupText(shown);
}
