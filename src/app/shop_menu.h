// The shop menus of the village keepers: offers paired with the commands that buy them.
#pragma once

#include "core/ptrlist.h"
#include "defs/glbdef.h"
#include "engine/command.h"

// Fills glbChooser and offers from the interface's level copy; both stay empty for a kind that
// keeps no shop and when there is no living avatar.
void buildShopMenu(MOB_NAMES keeper, PTRLIST<COMMAND> &offers);
// Runs the keeper's menu until a line is chosen or it is left; a chosen offer is queued.
void runShop(MOB_NAMES keeper);
// Every shop the engine asked for since the last frame, one after another.
void runWaitingShops();
