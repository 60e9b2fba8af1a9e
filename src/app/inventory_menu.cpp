// The inventory: one line per carried item, with letters that act on the chosen one.
#include "app/held_map.h"
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "ui/chooser.h"

// Lists the avatar's items in the chooser, one line per item in pack order, so that the index of a
// line is also an index into the inventory. The menu loop relies on this to turn the highlighted
// line back into an item, and builds the list again after an action menu that leaves the inventory
// open.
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
    int key;
    while (readMenuKey(key)) {
        int i = glbChooser->getChoice();
        // Null on the placeholder lines of a dead avatar or an empty pack; Enter then just closes
        // the menu.
        ITEM *item = avatar && i >= 0 && i < avatar->inventory().entries() ? avatar->inventory()(i)
                                                                           : nullptr;
        if (key == KEY_ENTER || key == KEY_SPACE) {
            glbLastItemIdx = i;
            if (!item || useItem(avatar, item))
                break;
            // The action menu refilled this same chooser and switched it off; glbLastItemIdx puts
            // the choice back on the item.
            buildInventory(avatar);
            continue;
        }
        if (key == KEY_ESCAPE || key == 'i') {
            glbLastItemIdx = i;
            break;
        }
        ACTION_NAMES code = item ? itemLetterAction(key) : ACTION_NONE;
        // Examining keeps the inventory open; every other letter closes it.
        if (code != ACTION_NONE && carryOutItemAction(code, item)) {
            glbLastItemIdx = i;
            break;
        }
    }
    glbChooserActive = false;
}
