// Where the shipped data (texts, rooms, fonts, ending files) is read from.
#pragma once

#include <string>

// The launcher names its installation's data folder in this variable; without it the data lies
// beside the player's files, in the folder above the one the game runs in.
extern const char *const DATA_DIR_VARIABLE;

// The path of a shipped file or folder, "text.txt" or "rooms".
std::string data_path(const char *name);
