// The action menu of one carried item, opening on the action chosen last.
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "ui/chooser.h"

// Fills the chooser with the actions that fit one item, then runs the key loop that picks one.
// Each line is added together with its code, so the index of the chosen line finds its action in
// codes. The result tells the caller whether its own menu is done too.
void buildAction(ITEM *item, ACTION_NAMES *codes)
{
    glbChooser->clear();
    glbChooser->myAttr = ATTR_LIGHTGREY;
    int n = 0;
    auto add = [&](const char *line, ACTION_NAMES code) {
        glbChooser->appendChoice(line);
        // An item passing every test gets 2 + 1 + 2 + 1 + 1 + 1 = 8 lines, exactly
        // MAX_ITEM_ACTIONS, so one more action needs a larger array.
        codes[n++] = code;
    };
    if (!item) {
        add("Nothing to do with nothing.", ACTION_NONE);
    } else {
        add("[ ] Do nothing", ACTION_NONE);
        add("[X] Examine", ACTION_EXAMINE);
        if (item->isRanged())
            add("[B] Break", ACTION_BREAK);
        if (item->isPotion()) {
            add("[Q] Quaff", ACTION_QUAFF);
            add("[T] Throw", ACTION_THROW);
        }
        if (item->isFood())
            add("[E] Eat", ACTION_EAT);
        if (item->isRing())
            add("[W] Wear", ACTION_WEAR);
        if (!glb_itemdefs[item->getDefinition()].status)
            add("[D] Drop", ACTION_DROP);
    }
    // Stays on the first line when this item does not offer the remembered action.
    int choice = 0;
    for (int i = 0; i < n; i++)
        if (codes[i] == glbLastItemAction)
            choice = i;
    glbChooser->setChoice(choice);
    glbChooserActive = true;
}

bool useItem(MOB *, ITEM *item)
{
    ACTION_NAMES codes[MAX_ITEM_ACTIONS];
    buildAction(item, codes);
    bool queued = false;
    int key;
    while (readMenuKey(key)) {
        if (key == KEY_ENTER || key == KEY_SPACE) {
            ACTION_NAMES code = codes[glbChooser->getChoice()];
            glbLastItemAction = code;
            // Examine and Do nothing both give false here, which brings the inventory back.
            queued = item && carryOutItemAction(code, item);
            break;
        }
        if (key == KEY_ESCAPE)
            break;
        // A letter acts whether or not the menu offers it, and is not remembered.
        ACTION_NAMES code = itemLetterAction(key);
        if (code != ACTION_NONE && item) {
            queued = carryOutItemAction(code, item);
            break;
        }
    }
    glbChooserActive = false;
    return queued;
}
