// ENGINE: explore, travel and rest, carried out a turn at a time until something needs the player.
#include "engine/engine.h"
#include "engine/run.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "creatures/shop_offers.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <algorithm>

namespace
{
// A rest that nothing interrupts ends here: stepRun counts each search, and judgeRunTurn stops the
// run once the hundredth has been taken.
constexpr int REST_TURNS = 100;
// No walk on a level is this long: one that is has lost its way.
constexpr int MAX_WALK_TURNS = 5000;
// Turns in a row a walk may stand where it was before it gives up.
constexpr int STUCK_TURNS = 3;

// Measures distances outward from the avatar, then scans the squares of each room for the closest
// one that wanted accepts. Without a distance layer or a match the returned POS stays as
// constructed, and callers test it with valid().
template <typename WANTED> POS nearestReachable(MAP &map, const MOB &avatar, WANTED wanted)
{
    int layer = map.buildDistMap(avatar.getPos());
    POS best;
    int bestDistance = -1;
    for (int r = 0; layer >= 0 && r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        const int32_t *distance = room->getDistanceLayer(layer);
        for (int y = 0; y < room->getHeight(); y++) {
            for (int x = 0; x < room->getWidth(); x++) {
                int d = distance[x + y * room->getWidth()];
                // A negative distance means no way to the square. On a tie the first square found
                // stays: with a best of 4, another 4 is passed over and a 3 replaces it. wanted is
                // asked last, only about squares that would win.
                if (d < 0 || (bestDistance >= 0 && d >= bestDistance) || !wanted(*room, x, y))
                    continue;
                bestDistance = d;
                best = room->buildPos(x, y);
            }
        }
    }
    return best;
}

// Keepers of a shop beside the avatar: the farmer keeps none, and a walk passes him by.
int keepersBeside(const MOB &avatar)
{
    int count = 0;
    for (int angle = 0; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        MOB *mob = avatar.getPos().delta(dx, dy).mob();
        if (mob && mob != &avatar && shop_keepsShop(mob->getDefinition()))
            count++;
    }
    return count;
}

// Looks for a kind in before that is missing from now. Kinds gained are ignored, and so is a
// change in number: two of a kind shrinking to one is no loss.
bool lost(const std::vector<ITEM_NAMES> &before, const std::vector<ITEM_NAMES> &now)
{
    for (ITEM_NAMES kind : before) {
        bool kept = false;
        for (ITEM_NAMES still : now)
            kept = kept || still == kind;
        if (!kept)
            return true;
    }
    return false;
}
} // namespace

// Gives uids, not pointers, so that the list can be kept from turn to turn after a creature is
// gone. It relies on the sight flags being current, which endTurn sees to before the turn is
// judged.
std::vector<int> run_hostilesInView(const MAP &map, const MOB &avatar)
{
    std::vector<int> uids;
    PTRLIST<MOB *> mobs;
    map.getAllMobs(mobs);
    for (int i = 0; i < mobs.entries(); i++) {
        const MOB *mob = mobs(i);
        if (mob != &avatar && !mob->isDead() && !mob->isSwallowed() &&
            (mob->getPos().flag() & MAPFLAG_FOV) && !avatar.isFriends(mob))
            uids.push_back(mob->getUID());
    }
    return uids;
}

POS run_nearestUnseen(MAP &map, const MOB &avatar)
{
    return nearestReachable(map, avatar, [](const ROOM &room, int x, int y) {
        return !(room.getFlag(x, y) & MAPFLAG_SEEN);
    });
}

// The goal is the closest square of any village room, so the walk need only reach the village's
// edge.
POS run_nearestVillageSquare(MAP &map, const MOB &avatar)
{
    return nearestReachable(map, avatar, [](const ROOM &room, int, int) {
        return room.getType() == ROOMTYPE_VILLAGE;
    });
}

// Records the state that run_stopReason later compares against; stepRun takes it before each turn
// of a run. An avatar on no map gets an empty list of hostiles.
RUN_WATCH run_watch(const MOB &avatar)
{
    RUN_WATCH watch;
    watch.hp = avatar.getHP();
    watch.poisoned = avatar.hasItem(ITEM_POISON);
    for (int i = 0; i < avatar.inventory().entries(); i++) {
        ITEM_NAMES kind = avatar.inventory()(i)->getDefinition();
        if (glb_itemdefs[kind].status)
            watch.conditions.push_back(kind);
    }
    watch.notable = msg_notableCount();
    if (const MAP *map = avatar.getMap())
        watch.hostiles = run_hostilesInView(*map, avatar);
    watch.keepersBeside = keepersBeside(avatar);
    return watch;
}

// The first reason that applies is returned, and nullptr lets the run go on. Most tests compare
// with before, but an item underfoot counts whenever there is one. Health regained is no reason to
// stop.
const char *run_stopReason(const MAP &map, const MOB &avatar, const RUN_WATCH &before)
{
    if (avatar.isDead() || avatar.getHP() < before.hp)
        return "hurt";
    if (avatar.hasItem(ITEM_POISON) && !before.poisoned)
        return "poisoned";
    // One seen since the run began is the player's to judge, even if it slipped out of sight.
    for (int uid : run_hostilesInView(map, avatar))
        if (std::find(before.hostiles.begin(), before.hostiles.end(), uid) == before.hostiles.end())
            return "a foe comes into sight";
    if (avatar.getPos().item())
        return "an item";
    // Only a higher count stops the run: going from 0 keepers to 1 does, while passing along
    // beside the same one, or leaving him, does not.
    if (keepersBeside(avatar) > before.keepersBeside)
        return "a shop";
    RUN_WATCH now = run_watch(avatar);
    if (lost(before.conditions, now.conditions))
        return "a condition ended";
    if (now.notable != before.notable)
        return "a message";
    return nullptr;
}

// Takes at most one step. The distances are built from the goal, so going nearer means moving to a
// lower number. The avatar acts only when a free nearer square was found.
RUN_STEP run_stepToward(MAP &map, MOB &avatar, const POS &goal)
{
    const POS here = avatar.getPos();
    if (here == goal)
        return RUN_ARRIVED;
    int layer = map.buildDistMap(goal);
    int best = layer < 0 ? -1 : here.getDistance(layer);
    if (best < 0)
        return RUN_NO_WAY;
    // The nearest free square; a friend or a foe in the way is walked into by nobody, as a walk
    // deals no blow and says no word.
    int chosen = -1, chosenDistance = best, byFriend = -1, friendDistance = best;
    bool blockedByFoe = false;
    for (int angle = 0; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        POS next = here.delta(dx, dy);
        int d = next.getDistance(layer);
        // Only squares strictly nearer than the present one count: from 5, a neighbour at 4 will
        // do but another 5 will not. A walk therefore never sidesteps around a creature.
        if (d < 0 || d >= best)
            continue;
        MOB *there = next.mob();
        if (!there && d < chosenDistance) {
            chosenDistance = d;
            chosen = angle;
        } else if (there && avatar.isFriends(there) && d < friendDistance) {
            friendDistance = d;
            byFriend = angle;
        } else if (there && !avatar.isFriends(there)) {
            blockedByFoe = true;
        }
    }
    // A friend in the way is given the turn to make room.
    if (chosen < 0 && byFriend >= 0)
        return RUN_WAITED;
    if (chosen < 0)
        return blockedByFoe ? RUN_BLOCKED : RUN_NO_WAY;
    int dx, dy;
    rand_angletodir(chosen, dx, dy);
    return avatar.actionWalk(dx, dy) ? RUN_STEPPED : RUN_BLOCKED;
}

// Fills a local RUN and copies it to myRun only after every refusal has been passed, so a refused
// command leaves no run behind. The first turn is taken at once by stepRun; mainLoop takes the
// later ones.
bool ENGINE::startRun(const COMMAND &command)
{
    MOB *avatar = liveAvatar();
    if (!needsLivingAvatar(avatar))
        return false;
    RUN run;
    switch (command.myAction) {
    case ACTION_EXPLORE:
        run.kind = RUN_EXPLORE;
        break;
    case ACTION_TRAVEL: {
        run.kind = RUN_TRAVEL;
        // For travel the command holds a room number in myDX and a square within that room in myDY
        // and myDZ, not a direction.
        ROOM *room = myLiveMap->getRoom(command.myDX);
        // Only where the avatar has been or seen: the way to anywhere else is not known.
        if (!room || !room->inside(command.myDY, command.myDZ) ||
            !(room->getFlag(command.myDY, command.myDZ) & MAPFLAG_SEEN)) {
            msg_report("You do not know the way there.");
            return spendTurn(false);
        }
        run.goal = room->buildPos(command.myDY, command.myDZ);
        break;
    }
    case ACTION_TRAVEL_VILLAGE:
        run.kind = RUN_VILLAGE;
        if (avatar->getPos().roomType() == ROOMTYPE_VILLAGE) {
            msg_report("You are in the village.");
            return spendTurn(false);
        }
        run.goal = run_nearestVillageSquare(*myLiveMap, *avatar);
        if (!run.goal.valid()) {
            msg_report("There is no way back to the village.");
            return spendTurn(false);
        }
        break;
    case ACTION_REST:
        run.kind = RUN_REST;
        break;
    default:
        return false;
    }
    if (avatar->getMeditatePos().valid()) {
        msg_report("Not while your spirit wanders.");
        return spendTurn(false);
    }
    // Only exploring needs sight; a blind avatar may still travel or rest.
    if (avatar->hasItem(ITEM_BLIND) && run.kind == RUN_EXPLORE) {
        msg_report("You cannot see to explore.");
        return spendTurn(false);
    }
    run.lastPos = avatar->getPos();
    myRun = run;
    // Raised before stepRun, which may end the run on its first turn; raised afterwards, it would
    // revive a run already stopped.
    myRunning = true;
    return stepRun();
}

// Takes one turn of the run and tells whether time was used. If so, mainLoop ends the turn,
// letting the creatures move, and judgeRunTurn then compares the result with the watch taken here.
bool ENGINE::stepRun()
{
    MOB *avatar = liveAvatar();
    // What came between the turns (timers, poison, the creatures of a lost phase) counts too.
    if (!avatar || (myRun.turns > 0 && runMustStop(*avatar))) {
        stopRun();
        return false;
    }
    // Kept aside because the new watch replaces the list, then merged back. A foe in view at the
    // start that hides for a turn and returns is still listed, so it does not stop the run again.
    std::vector<int> seenFoes = std::move(myRun.watch.hostiles);
    myRun.watch = run_watch(*avatar);
    for (int uid : seenFoes)
        if (std::find(myRun.watch.hostiles.begin(), myRun.watch.hostiles.end(), uid) ==
            myRun.watch.hostiles.end())
            myRun.watch.hostiles.push_back(uid);
    myRunPlayerCalls = myPlayerCalls;
    if (myRun.kind == RUN_REST) {
        {
            // The inner block ends this object's life before the search, so the search's own
            // messages fall outside it.
            MSG_ROUTINE resting;
            msg_format("%S <search>.", avatar);
        }
        // Silent, as the line above says it; what the search finds is news.
        myRun.turns++;
        return avatar->actionSearch(true);
    }
    if (myRun.kind == RUN_EXPLORE) {
        // Chosen anew each turn, as every step may bring more squares into sight.
        myRun.goal = run_nearestUnseen(*myLiveMap, *avatar);
        if (!myRun.goal.valid()) {
            msg_report("Nothing left to explore.");
            stopRun();
            return spendTurn(false);
        }
    }
    RUN_STEP step = run_stepToward(*myLiveMap, *avatar, myRun.goal);
    if (step == RUN_STEPPED || step == RUN_WAITED) {
        myRun.turns++;
        return true;
    }
    // RUN_ARRIVED also comes this way, and ends the run without a message or a used turn.
    if (step == RUN_NO_WAY)
        msg_report("There is no way there.");
    else if (step == RUN_BLOCKED)
        msg_report("Something is in the way.");
    stopRun();
    return spendTurn(false);
}

bool ENGINE::runMustStop(const MOB &avatar) const
{
    bool arrived = (myRun.kind == RUN_TRAVEL && avatar.getPos() == myRun.goal) ||
                   (myRun.kind == RUN_VILLAGE && avatar.getPos().roomType() == ROOMTYPE_VILLAGE);
    return arrived || myPlayerCalls != myRunPlayerCalls ||
           run_stopReason(*myLiveMap, avatar, myRun.watch);
}

// Called after ordinary commands too, hence the early return. It must follow endTurn, so that what
// the creatures did counts.
void ENGINE::judgeRunTurn()
{
    if (!myRunning)
        return;
    MOB *avatar = liveAvatar();
    if (!avatar || runMustStop(*avatar)) {
        stopRun();
        return;
    }
    if (myRun.kind == RUN_REST && myRun.turns >= REST_TURNS) {
        msg_report("You have rested a while.");
        stopRun();
        return;
    }
    // A friend that will not make room, or a step that led nowhere: the walk gives up.
    if (myRun.kind != RUN_REST) {
        // Counts turns in a row without movement: three waits behind a friend give 1, 2, 3 and end
        // the walk, while one step in between starts again from 0.
        myRun.stuck = avatar->getPos() == myRun.lastPos ? myRun.stuck + 1 : 0;
        myRun.lastPos = avatar->getPos();
        if (myRun.stuck >= STUCK_TURNS) {
            msg_report("Something is in the way.");
            stopRun();
            return;
        }
    }
    if (myRun.turns >= MAX_WALK_TURNS)
        stopRun();
}

COMMAND ENGINE::runTurnCommand() const
{
    COMMAND command;
    // endTurn resets the search power unless the action was a search or a rest. A walk therefore
    // passes as a bump and loses it, while a rest keeps it.
    command.myAction = myRun.kind == RUN_REST ? ACTION_REST : ACTION_BUMP;
    return command;
}

// Drops the watch and counters too, so the next run inherits no foes or turns. With myRunning
// down, mainLoop goes back to waiting for a command without a time limit. Harmless when no run is
// on.
void ENGINE::stopRun()
{
    myRun = RUN();
    myRunning = false;
}
