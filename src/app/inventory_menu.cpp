// The inventory: one line per carried item, with letters that act on the chosen one.
#include "app/held_map.h"
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/gfxengine.h"

namespace
{
// A letter of the inventory acted on entry index; false for a letter that is none of them.
bool inventoryLetter(int key, ITEM *item, int index, bool &close)
{
    close = true;
    switch (key) {
    case 'd':
    case 'D':
        menu_queue(ACTION_DROP, index);
        return true;
    case 'q':
    case 'Q':
        menu_queue(ACTION_QUAFF, index);
        return true;
    case 'e':
    case 'E':
        menu_queue(ACTION_EAT, index);
        return true;
    case 'b':
    case 'B':
        menu_queue(ACTION_BREAK, index);
        return true;
    case 'w':
    case 'W':
        menu_queue(ACTION_WEAR, index);
        return true;
    case 't':
    case 'T':
        doThrow(index);
        return true;
    case 'x':
    case 'X':
        close = false;
        popupText(item->getLongDescription(), 0);
        return true;
    default:
        return false;
    }
}
} // namespace

void buildInventory(MOB *avatar)
{
    glbChooser->clear();
    glbChooser->myAttr = ATTR_LIGHTGREY;
    if (!avatar) {
        glbChooser->appendChoice("The dead own nothing.");
    } else if (!avatar->inventory().entries()) {
        glbChooser->appendChoice("nothing");
    } else {
        const PTRLIST<ITEM *> &items = avatar->inventory();
        for (int i = 0; i < items.entries(); i++) {
            BUF line = items(i)->getName();
            if (items(i)->isEquipped())
                line.sprintf("%s (equipped)", items(i)->getName().buffer());
            glbChooser->appendChoice(line);
        }
    }
    glbChooser->setChoice(glbLastItemIdx);
    glbChooserActive = true;
}

void inventoryMenu()
{
    HELD_MAP held(glbMap);
    MOB *avatar = held.avatar();
    buildInventory(avatar);
    while (!gfx_isWindowClosed()) {
        redrawWorld();
        int key = gfx_getKey(false);
        glbChooser->processKey(key);
        if (!key)
            continue;
        int i = glbChooser->getChoice();
        ITEM *item = avatar && i >= 0 && i < avatar->inventory().entries() ? avatar->inventory()(i)
                                                                           : nullptr;
        if (key == KEY_ENTER || key == KEY_SPACE) {
            glbLastItemIdx = i;
            if (!item || useItem(avatar, item, i))
                break;
            buildInventory(avatar);
            continue;
        }
        if (key == KEY_ESCAPE || key == 'i') {
            glbLastItemIdx = i;
            break;
        }
        bool close = false;
        if (item && inventoryLetter(key, item, i, close) && close) {
            glbLastItemIdx = i;
            break;
        }
    }
    glbChooserActive = false;
}
