// The range of every argument of every action, checked where a command enters the engine.
#pragma once

#include "engine/command.h"

#include <cstdint>

struct ARG_RANGE {
    int32_t lo, hi;
    bool holds(int32_t value) const { return value >= lo && value <= hi; }
};

// An action that may be sent, and the values each argument may take. What the ranges cannot
// say (that an item is carried, that a shop offers a service at a price) the action checks
// against the level.
struct ACTION_RULE {
    int32_t action;
    ARG_RANGE dx, dy, dz;
};

// The rule of the action, or null for a code no sender may use.
const ACTION_RULE *command_rule(int32_t action);
// The action has a rule and every argument lies in its range.
bool command_inRange(const COMMAND &command);
