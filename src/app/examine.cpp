// The examine cursor: squares of the world view described as it moves over them.
#include "app/held_map.h"
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "creatures/msg.h"
#include "engine/engine.h"
#include "items/item.h"
#include "ui/display.h"
#include "ui/gfxengine.h"

#include <algorithm>

namespace
{
// Read at once: the square belongs to the copy the last frame drew, which the next frame
// may let go of. On the message line only: looking about is not news for the history.
void describeCell(int x, int y, bool blind)
{
    BUF text = describeCellAt(x, y, blind);
    if (text.isstring())
        setLookLine(text);
    else
        clearLookLine();
}

BUF descriptionAt(int x, int y)
{
    POS p = glbDisplay->lookup(x, y);
    if (!p.valid())
        return BUF();
    if (MOB *mob = p.mob())
        return mob->getLongDescription();
    if (ITEM *item = p.item())
        return item->getLongDescription();
    return BUF();
}
} // namespace

void travelTo(int x, int y)
{
    POS p = glbDisplay->lookup(x, y);
    if (p.valid())
        glbEngine->queue(ACTION_TRAVEL, p.roomId(), p.x(), p.y());
}

void doExamine()
{
    bool blind = false;
    {
        HELD_MAP held(glbMap);
        blind = held.avatar() && held.avatar()->hasItem(ITEM_BLIND);
    }
    int left = glbDisplay->getX(), top = glbDisplay->getY();
    int right = left + glbDisplay->getWidth() - 1, bottom = top + glbDisplay->getHeight() - 1;
    int x = left + glbDisplay->getWidth() / 2, y = top + glbDisplay->getHeight() / 2;
    glbInvertX = x;
    glbInvertY = y;
    int key = 0;
    while (readKey(key)) {
        int dx, dy;
        if (key == KEY_ENTER)
            break;
        if (!gfx_cookDir(key, dx, dy, GFX_COOKDIR_ALL) || (!dx && !dy))
            break;
        x = std::clamp(x + dx, left, right);
        y = std::clamp(y + dy, top, bottom);
        glbInvertX = x;
        glbInvertY = y;
        describeCell(x, y, blind);
    }
    clearLookLine();
    // Enter on a square goes there.
    if (key == KEY_ENTER) {
        glbInvertX = glbInvertY = -1;
        travelTo(x, y);
        return;
    }
    BUF text = descriptionAt(x, y);
    if (text.isstring() && !gfx_isWindowClosed())
        popupText(text, 0);
    glbInvertX = glbInvertY = -1;
}
