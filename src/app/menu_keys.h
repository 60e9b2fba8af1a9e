// Keys the menus share, and the direction prompt.
#pragma once

constexpr int KEY_ENTER = 10;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;

// Reports question and waits for a direction; reports its name, or "Cancelled.  " for a
// key that is none, for the direction 0, 0 or a closed window (false then).
bool askDirection(const char *question, int &dx, int &dy);
