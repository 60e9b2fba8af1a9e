// What must hold of every level the engine publishes, checked after each command of a soak.
#pragma once

#include <string>
#include <vector>

class MAP;

// One line per fault found; empty when the level is sound.
std::vector<std::string> soak_checkLevel(const MAP &map);
