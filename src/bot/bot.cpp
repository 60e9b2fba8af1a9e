// BOT: one decision: the memory brought up to date, then each concern in order of urgency.
#include "bot/bot.h"

#include "bot/bot_paths.h"
#include "bot/bot_turn.h"
#include "creatures/mob.h"
#include "world/map.h"
#include "world/room.h"

namespace
{
// Indexes visited and seen by room number, so both are sized to the level's room count. A room
// stays seen once one of its squares has been in view, even after it is out of sight.
void rememberRooms(const MAP &level, const MOB &avatar, BOT_MEMORY &memory)
{
    // Another level, or the same one with a different number of rooms, makes the old indexes
    // meaningless. The whole memory is dropped, the frontier and move counters included.
    if (memory.levelId != level.getId() || memory.visited.size() != size_t(level.numRooms())) {
        memory = BOT_MEMORY();
        memory.levelId = level.getId();
        memory.visited.assign(size_t(level.numRooms()), false);
        memory.seen.assign(size_t(level.numRooms()), false);
    }
    memory.visited[size_t(avatar.getPos().roomId())] = true;
    for (int r = 0; r < level.numRooms(); r++) {
        if (memory.seen[size_t(r)])
            continue;
        const ROOM &room = *level.getRoom(r);
        const uint8_t *flags = room.flagArray();
        for (int i = 0; i < room.getWidth() * room.getHeight(); i++)
            if (flags[i] & MAPFLAG_FOV) {
                memory.seen[size_t(r)] = true;
                break;
            }
    }
}

// Having been deluded is not enough while orcs remain, so their count is tested first.
bool claimable(const BOT_TURN &turn)
{
    if (turn.level.getNumOrcs() > 0)
        return false;
    return turn.game.finalPax || turn.game.wasDeluded;
}

// A step in any free direction, for an avatar that has stood still while it meant to walk.
bool shake(BOT_TURN &turn)
{
    if (turn.memory.stuckMoves < 4)
        return false;
    // The starting direction turns with the move count, so repeated attempts do not all favour one
    // side: at move 13 the order is 5, 6, 7, 0 and so on.
    int first = int(turn.memory.moves % 8);
    for (int i = 0; i < 8; i++) {
        int a = (first + i) % 8;
        POS next = turn.avatar.getPos().delta(BOT_STEP_X[a], BOT_STEP_Y[a]);
        if (!next.valid() || !glb_tiledefs[next.tile()].walkable || next.mob())
            continue;
        turn.memory.stuckMoves = 0;
        return turn.send(ACTION_BUMP, BOT_STEP_X[a], BOT_STEP_Y[a], 0, "unstick");
    }
    return false;
}
} // namespace

int BOT_TURN::maxHP() const
{
    return avatar.getDef().maxhp;
}

int BOT_TURN::tier() const
{
    return bot_tier(avatar.getPos());
}

// Always returns true, so a concern can end with it and stop the chain in next(). A later call in
// the same turn would overwrite the command.
bool BOT_TURN::send(ACTION_NAMES action, int dx, int dy, int dz, const char *why)
{
    move.kind = BOT_MOVE::SEND;
    move.command.myAction = action;
    move.command.myDX = dx;
    move.command.myDY = dy;
    move.command.myDZ = dz;
    intent = why;
    decided = true;
    return true;
}

// Takes an invalid goal, so a failed search can be passed in unchecked. False means no command was
// set and the next concern may still decide.
bool BOT_TURN::walkTo(const POS &goal, const char *why)
{
    if (!goal.valid())
        return false;
    // The flood starts at the goal, not the avatar, so that distances shrink along the way there.
    DISTANCE_FIELD toGoal;
    toGoal.flood(level, goal);
    int dx = 0, dy = 0;
    if (!bot_stepTowards(avatar, toGoal, dx, dy))
        return false;
    return send(ACTION_BUMP, dx, dy, 0, why);
}

// Buying takes at least two turns: a bump opens the talk, and next() carries chatsWith into
// openShop for the following turn's ACTION_SHOP. It always decides the turn, if only by waiting.
bool BOT_TURN::buy(const MOB &keeper, const SHOP_OFFER &offer, const char *why)
{
    if (memory.openShop == keeper.getDefinition())
        return send(ACTION_SHOP, offer.service, offer.price, offer.arg, why);
    for (int a = 0; a < 8; a++)
        if (avatar.getPos().delta(BOT_STEP_X[a], BOT_STEP_Y[a]).mob() == &keeper) {
            chatsWith = keeper.getDefinition();
            return send(ACTION_BUMP, BOT_STEP_X[a], BOT_STEP_Y[a], 0, why);
        }
    if (walkTo(keeper.getPos(), why))
        return true;
    // A villager in the way: wait for it to move on.
    return send(ACTION_WAIT, 0, 0, 0, why);
}

BOT::BOT(BOT_PLAN plan) : myPlan(plan) {}

BOT_MOVE BOT::next(const MAP &level)
{
    const MOB *avatar = level.getAvatar();
    if (!avatar || avatar->isDead()) {
        myIntent = "dead";
        return BOT_MOVE();
    }
    // Comes before the counters below, as it may reset the memory that holds them.
    rememberRooms(level, *avatar, myMemory);
    if (avatar->getPos() == myMemory.lastSquare)
        myMemory.stuckMoves++;
    else
        myMemory.stuckMoves = 0;
    myMemory.lastSquare = avatar->getPos();
    myMemory.moves++;

    BOT_TURN turn{level, *avatar, myPlan, bot_game(level), myMemory, {}, {}, {}, false};
    if (claimable(turn)) {
        myIntent = "claim victory";
        BOT_MOVE claim;
        claim.kind = BOT_MOVE::CLAIM_VICTORY;
        return claim;
    }
    // The concerns search for their nearest targets through this field, so it is filled before the
    // first of them runs.
    turn.fromAvatar.flood(level, avatar->getPos());
    if (avatar->getMeditatePos().valid())
        turn.send(ACTION_MEDITATE, 0, 0, 0, "stop meditating");
    else
        (void)(bot_fight(turn) || bot_tendWounds(turn) || bot_useMagic(turn) ||
               bot_retreat(turn) || bot_villageErrands(turn) || bot_tidyPack(turn) ||
               bot_pickUp(turn) ||
               bot_endGame(turn) ||
               shake(turn) || bot_explore(turn));
    // Without a command the move would keep its default kind, STOP, which means the bot has
    // finished.
    if (!turn.decided)
        turn.send(ACTION_WAIT, 0, 0, 0, "nothing to do");
    // Replaced every decided turn, so an open shop lasts for one following move unless the keeper
    // is bumped again.
    myMemory.openShop = turn.chatsWith;
    myIntent = turn.intent;
    return turn.move;
}
