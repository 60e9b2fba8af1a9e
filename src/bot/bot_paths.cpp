// The bot's way about the level.
#include "bot/bot_paths.h"

#include "bot/bot_view.h"
#include "creatures/mob.h"
#include "world/map.h"
#include "world/room.h"

// Turns distance fields into moves; a negative distance marks a square not reached. One scan over
// the rooms picks a destination by its steps from the avatar, while a look at the eight neighbours
// picks the move that lowers the steps to a goal. Both tables share an index, so their entries
// must stay paired.
const int BOT_STEP_X[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int BOT_STEP_Y[8] = {0, 1, 1, 1, 0, -1, -1, -1};

POS bot_nearest(const MAP &level, const DISTANCE_FIELD &fromAvatar,
                const std::function<bool(const POS &)> &wanted, int limit)
{
    POS best;
    // One past limit, so the strict test below still admits a square exactly limit steps away.
    int bestSteps = limit + 1;
    for (int r = 0; r < level.numRooms(); r++) {
        const ROOM &room = *level.getRoom(r);
        for (int y = 0; y < room.getHeight(); y++)
            for (int x = 0; x < room.getWidth(); x++) {
                int steps = fromAvatar.at(r, x, y);
                if (steps < 0 || steps >= bestSteps)
                    continue;
                POS square = room.buildPos(x, y);
                if (wanted(square)) {
                    best = square;
                    bestSteps = steps;
                }
            }
    }
    return best;
}

bool bot_stepTowards(const MOB &avatar, const DISTANCE_FIELD &toGoal, int &dx, int &dy)
{
    const POS &here = avatar.getPos();
    int now = toGoal.at(here);
    // From a square the field does not reach, any reached neighbour counts as closer.
    int best = now < 0 ? 1 << 30 : now;
    bool found = false;
    for (int a = 0; a < 8; a++) {
        POS next = here.delta(BOT_STEP_X[a], BOT_STEP_Y[a]);
        int steps = toGoal.at(next);
        if (steps < 0 || steps >= best || next == here)
            continue;
        const MOB *there = next.mob();
        if (there && there != &avatar && !bot_isHostile(*there, avatar))
            continue;
        // Ties keep the earlier direction.
        best = steps;
        dx = BOT_STEP_X[a];
        dy = BOT_STEP_Y[a];
        found = true;
    }
    return found;
}
