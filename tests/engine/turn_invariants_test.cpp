// Whole levels played for many turns by a bot that walks and waits, checking after every turn
// what the simultaneous moves must never break.
#include "core/rand.h"
#include "creatures/mob.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace
{

const int TURNS = 2000;
const int SEEDS_PER_CASE = 1;

// Walks by the distance maps to a square of some room of the dungeon, then to another; waits
// now and then. Its own generator, so the game's draws stay the game's.
class BOT
{
  public:
    explicit BOT(unsigned seed) : myRandom(seed) {}
    void act(MAP &map, MOB *avatar)
    {
        if (myRandom() % 5 == 0) {
            (void)avatar->actionBump(0, 0);
            return;
        }
        if (!myGoal.valid() || avatar->getPos() == myGoal || myStuck > 3)
            pickGoal(map);
        int layer = map.buildDistMap(myGoal);
        int best = avatar->getPos().getDistance(layer), bestAngle = -1;
        for (int angle = 0; angle < 8; angle++) {
            int dx, dy;
            rand_angletodir(angle, dx, dy);
            int d = avatar->getPos().delta(dx, dy).getDistance(layer);
            if (d >= 0 && (best < 0 || d < best))
                best = d, bestAngle = angle;
        }
        int dx = 0, dy = 0;
        rand_angletodir(bestAngle < 0 ? int(myRandom() % 8) : bestAngle, dx, dy);
        myStuck = avatar->actionBump(dx, dy) ? 0 : myStuck + 1;
    }

  private:
    void pickGoal(const MAP &map)
    {
        myStuck = 0;
        for (;;) {
            const ROOM *room = map.getRoom(1 + int(myRandom() % unsigned(map.numRooms() - 1)));
            POS p = room->buildPos(int(myRandom() % unsigned(room->getWidth())),
                                   int(myRandom() % unsigned(room->getHeight())));
            if (glb_tiledefs[p.tile()].walkable) {
                myGoal = p;
                return;
            }
        }
    }

    std::mt19937 myRandom;
    POS myGoal;
    int myStuck = 0;
};

bool standsWell(const MOB *mob)
{
    const POS &p = mob->getPos();
    const TILE_DEF &tile = glb_tiledefs[p.tile()];
    const MOB_DEF &def = mob->getDef();
    if (p.roomType() == ROOMTYPE_VILLAGE && !def.villager)
        return false;
    return tile.walkable || (tile.phaseable && def.passwall);
}

// The first broken rule, or an empty text.
std::string firstFault(const MAP &map)
{
    std::ostringstream fault;
    std::map<const MOB *, int> rooms;
    std::set<std::tuple<int, int, int>> squares;
    int counts[NUM_MOBS] = {};
    for (int r = 0; r < map.numRooms(); r++) {
        const PTRLIST<MOB *> &mobs = map.getRoom(r)->mobs();
        for (int i = 0; i < mobs.entries(); i++) {
            const MOB *mob = mobs(i);
            const POS &p = mob->getPos();
            const char *name = glb_mobdefs[mob->getDefinition()].name;
            counts[mob->getDefinition()]++;
            if (++rooms[mob] > 1)
                fault << name << " is in two rooms; ";
            if (p.roomId() != r)
                fault << name << " is listed in room " << r << " but stands in " << p.roomId()
                      << "; ";
            if (!standsWell(mob))
                fault << name << " stands on " << glb_tiledefs[p.tile()].name << "; ";
            if (!mob->isSwallowed() && !squares.insert({p.roomId(), p.x(), p.y()}).second)
                fault << name << " shares its square; ";
            if (mob->getCollisionTarget() || mob->getCollisionSources().entries() ||
                mob->hasDelayedMove() || mob->getDelayedMoveIndex() != -1)
                fault << name << " keeps a collision link; ";
            if (mob->isDead() && mob != map.getAvatar())
                fault << name << " is dead on the map; ";
        }
    }
    for (int k = 0; k < NUM_MOBS; k++)
        if (counts[k] != map.getMobKindCount(MOB_NAMES(k)))
            fault << glb_mobdefs[k].name << " counted " << map.getMobKindCount(MOB_NAMES(k))
                  << ", found " << counts[k] << "; ";
    return fault.str();
}

// A used turn in the engine's order: the avatar acts unless the phases take its turn, sight,
// everyone else, the clock. Sight is left out once the avatar is dead, and so is the engine's
// second sight update, which serves only the screen: they are most of the time of a turn.
void playTurn(MAP &map, BOT &bot)
{
    MOB *avatar = map.getAvatar();
    if (!avatar->aiForcedAction() && !avatar->isDead())
        bot.act(map, avatar);
    if (!avatar->isDead())
        map.rebuildFOV();
    map.doMoveNPC();
    spd_inctime();
}

class TurnInvariants : public ::testing::TestWithParam<int>
{
  protected:
    static void SetUpTestSuite() { MAP::init(ORC_SOURCE_DIR "/game/rooms"); }
};

TEST_P(TurnInvariants, HoldAfterEveryTurn)
{
    for (int s = 0; s < SEEDS_PER_CASE; s++) {
        const int seed = GetParam() * SEEDS_PER_CASE + s + 1;
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        glb_game() = GAME_STATE::newGame();
        MAP *map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        map->incRef();
        map->rebuildFOV();
        BOT bot{unsigned(seed)};
        std::string fault = firstFault(*map);
        for (int turn = 0; turn < TURNS && fault.empty(); turn++) {
            playTurn(*map, bot);
            fault = firstFault(*map);
            if (!fault.empty())
                fault = "turn " + std::to_string(turn) + ": " + fault;
        }
        EXPECT_EQ(fault, "");
        map->decRef();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TurnInvariants, ::testing::Range(0, 10));

} // namespace
