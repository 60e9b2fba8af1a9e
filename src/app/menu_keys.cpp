// The key loop the menus share, and the item actions their letters and lines stand for.
#include "app/menu_keys.h"

#include "app/interface.h"
#include "app/item_menus.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/gfxengine.h"

// Feeds the menus with keys and carries out what their letters and lines mean. readKey draws a
// frame before each poll, so the world keeps moving while a menu waits; readMenuKey lets the
// chooser have each key first and returns one it left over. A letter goes through itemLetterAction
// to a code, which carryOutItemAction queues or performs.
bool readKey(int &key)
{
    while (!gfx_isWindowClosed()) {
        redrawWorld();
        key = gfx_getKey(false);
        if (key)
            return true;
    }
    return false;
}

bool readMenuKey(int &key)
{
    while (readKey(key)) {
        // A key the chooser uses comes back as 0, so the loop waits for another.
        glbChooser->processKey(key);
        if (key)
            return true;
    }
    return false;
}

ACTION_NAMES itemLetterAction(int key)
{
    switch (key) {
    case 'b':
    case 'B':
        return ACTION_BREAK;
    case 'd':
    case 'D':
        return ACTION_DROP;
    case 'e':
    case 'E':
        return ACTION_EAT;
    case 'q':
    case 'Q':
        return ACTION_QUAFF;
    case 'w':
    case 'W':
        return ACTION_WEAR;
    case 't':
    case 'T':
        return ACTION_THROW;
    case 'x':
    case 'X':
        return ACTION_EXAMINE;
    default:
        return ACTION_NONE;
    }
}

bool carryOutItemAction(ACTION_NAMES code, ITEM *item)
{
    switch (code) {
    case ACTION_DROP:
    case ACTION_BREAK:
    case ACTION_QUAFF:
    case ACTION_EAT:
    case ACTION_WEAR:
        // By identity: the engine's pack may have changed since this copy of it was made.
        menu_queue(code, item->getUID());
        return true;
    case ACTION_THROW:
        doThrow(item->getUID());
        return true;
    case ACTION_EXAMINE:
        popupText(item->getLongDescription(), 0);
        return false;
    default:
        return false;
    }
}
