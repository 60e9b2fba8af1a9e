// Keys the menus share, the letters of the item actions, and the direction prompt.
#pragma once

#include "engine/command.h"

class ITEM;

constexpr int KEY_ENTER = 10;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;

// One frame at a time until a key; false when the window closed first.
bool readKey(int &key);
// One frame at a time until a key that moving the menu's choice does not take; false when the
// window closed first.
bool readMenuKey(int &key);

// The item action a letter stands for (either case), ACTION_NONE for any other key.
ACTION_NAMES itemLetterAction(int key);
// Drop, break, quaff, eat and wear are queued and throwing asks for its direction (true: the
// menu is done); examining shows the description (false).
bool carryOutItemAction(ACTION_NAMES code, ITEM *item);

// Reports question and waits for a direction; reports its name, or "Cancelled.  " for a
// key that is none, for the direction 0, 0 or a closed window (false then).
bool askDirection(const char *question, int &dx, int &dy);
