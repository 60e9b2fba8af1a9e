// The bot's way about the level: distance fields through the portals, the nearest square of a
// kind, and the step that brings the avatar closer to a goal.
#pragma once

#include "world/distance_field.h"
#include "world/pos.h"

#include <functional>

class MAP;
class MOB;

// The eight unit steps in compass order.
extern const int BOT_STEP_X[8];
extern const int BOT_STEP_Y[8];

// Of the squares for which wanted holds, the one the fewest steps away by the field flooded
// from the avatar; invalid when none is reached. limit: farther ones are not considered.
POS bot_nearest(const MAP &level, const DISTANCE_FIELD &fromAvatar,
                const std::function<bool(const POS &)> &wanted, int limit = 1 << 30);

// The step (dx, dy) that takes the avatar closer to the field's goal, stepping round the
// avatar's friends, whom a bump would talk to. False when no step brings it closer.
bool bot_stepTowards(const MOB &avatar, const DISTANCE_FIELD &toGoal, int &dx, int &dy);
