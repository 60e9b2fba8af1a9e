// One square as the player meets it: its description, and opening a wall by digging or a spell.
#include "world/pos.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "items/item.h"
#include "world/room.h"

namespace
{
// "You see a, b and c." in the order the items lie in the room.
BUF itemListSentence(const PTRLIST<ITEM *> &items)
{
    BUF text;
    text.strcpy("You see ");
    for (int i = 0; i < items.entries(); i++) {
        if (i > 0)
            text.strcat(i == items.entries() - 1 ? " and " : ", ");
        text.strcat(items(i)->getArticleName().buffer());
    }
    text.strcat(".");
    return text;
}
} // namespace

BUF POS::squareDescription() const
{
    BUF text = msg_render("You see %O.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          glb_tiledefs[tile()].name);
    if (MOB *here = mob()) {
        text.strcat("  ");
        BUF seen = msg_render("You see %O.", here->isAvatar() ? here : nullptr, nullptr, nullptr,
                              nullptr, here, nullptr, nullptr);
        text.strcat(seen.buffer());
    }
    PTRLIST<ITEM *> items;
    if (allItems(items)) {
        text.strcat("  ");
        text.strcat(itemListSentence(items).buffer());
    }
    return text;
}

void POS::describeSquare(bool quiet) const
{
    if (quiet)
        return;
    msg_format("You see %O.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               glb_tiledefs[tile()].name);
    // The avatar as its own subject, so that it sees "yourself" rather than "you".
    if (MOB *here = mob())
        msg_format("You see %O.", here->isAvatar() ? here : nullptr, here);
    PTRLIST<ITEM *> items;
    if (allItems(items))
        msg_report(itemListSentence(items));
}

bool POS::prepSquareForDestruction() const
{
    ROOM *r = valid() ? room() : nullptr;
    if (!r)
        return false;
    if (myX == 0 || myY == 0 || myX == r->getWidth() - 1 || myY == r->getHeight() - 1)
        return false;
    // An opened square must stay enclosed; blank space beside it would lead nowhere.
    for (int a = 0; a < 8; a++) {
        int dx, dy;
        rand_angletodir(a, dx, dy);
        int nx = myX + dx, ny = myY + dy;
        if (r->getTile(nx, ny) == TILE_INVALID)
            r->setTile(nx, ny, TILE_WALL);
        if (r->getFlag(nx, ny) & MAPFLAG_PORTAL)
            return false;
    }
    return !(flag() & MAPFLAG_PORTAL);
}

bool POS::digSquare() const
{
    TILE_NAMES was = tile();
    if (!glb_tiledefs[was].diggable || !prepSquareForDestruction())
        return false;
    setTile(was == TILE_WALL ? TILE_BROKENWALL : TILE_FLOOR);
    return true;
}
