// The inventory, item action, spell and throw menus, the fire prompt and the examine cursor,
// with what they remember between uses. Interface thread only.
#pragma once

#include "core/ptrlist.h"
#include "defs/glbdef.h"
#include "engine/command.h"

#include <functional>

class ITEM;
class MOB;

// The inventory line, item action and spell chosen last; kept for the whole run.
extern int glbLastItemIdx;
extern ACTION_NAMES glbLastItemAction;
extern SPELL_NAMES glbLastSpell;

// The most lines an item's action menu has.
constexpr int MAX_ITEM_ACTIONS = 8;

void inventoryMenu();
void buildInventory(MOB *avatar);
// True when an action was queued; the inventory then closes.
bool useItem(MOB *avatar, ITEM *item);
// codes gets one ACTION_NAMES value per line, at most MAX_ITEM_ACTIONS.
void buildAction(ITEM *item, ACTION_NAMES *codes);

void zapMenu();
void buildZapList(MOB *avatar, PTRLIST<SPELL_NAMES> &spells);
void castSpell(MOB *avatar, SPELL_NAMES spell);

// True when the throw of the item of this identity was queued.
bool doThrow(int uid);
void firePrompt();
void doExamine();
// Travel to the square drawn in the cell (x, y) of the console, when it shows one.
void travelTo(int x, int y);

// Where the menus send their commands: the engine's queue unless a recorder is set.
using MENU_RECORDER = std::function<void(const COMMAND &)>;
void menu_setRecorder(MENU_RECORDER recorder);
void menu_queue(ACTION_NAMES action, int dx = 0, int dy = 0, int dz = 0);
