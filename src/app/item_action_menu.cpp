// The action menu of one carried item, opening on the action chosen last.
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/gfxengine.h"

namespace
{
void showDescription(ITEM *item)
{
    popupText(item->getLongDescription(), 0);
}

// Carries out a chosen code; true when a command was queued.
bool carryOut(ACTION_NAMES code, ITEM *item, int index)
{
    switch (code) {
    case ACTION_DROP:
    case ACTION_BREAK:
    case ACTION_QUAFF:
    case ACTION_EAT:
    case ACTION_WEAR:
        menu_queue(code, index);
        return true;
    case ACTION_THROW:
        doThrow(index);
        return true;
    case ACTION_EXAMINE:
        showDescription(item);
        return false;
    default:
        return false;
    }
}

// The letters queue whether or not the menu offers them.
ACTION_NAMES letterAction(int key)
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
} // namespace

void buildAction(ITEM *item, ACTION_NAMES *codes)
{
    glbChooser->clear();
    glbChooser->myAttr = ATTR_LIGHTGREY;
    int n = 0;
    auto add = [&](const char *line, ACTION_NAMES code) {
        glbChooser->appendChoice(line);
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
    int choice = 0;
    for (int i = 0; i < n; i++)
        if (codes[i] == glbLastItemAction)
            choice = i;
    glbChooser->setChoice(choice);
    glbChooserActive = true;
}

bool useItem(MOB *, ITEM *item, int index)
{
    ACTION_NAMES codes[MAX_ITEM_ACTIONS];
    buildAction(item, codes);
    bool queued = false;
    while (!gfx_isWindowClosed()) {
        redrawWorld();
        int key = gfx_getKey(false);
        glbChooser->processKey(key);
        if (!key)
            continue;
        if (key == KEY_ENTER || key == KEY_SPACE) {
            ACTION_NAMES code = codes[glbChooser->getChoice()];
            glbLastItemAction = code;
            queued = item && carryOut(code, item, index);
            break;
        }
        if (key == KEY_ESCAPE)
            break;
        ACTION_NAMES code = letterAction(key);
        if (code != ACTION_NONE && item) {
            queued = carryOut(code, item, index);
            break;
        }
    }
    glbChooserActive = false;
    return queued;
}
