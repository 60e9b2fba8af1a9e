// Sight over whole built levels: a rebuild that follows earlier ones leaves the same flags and
// counts as one made on a level with no marks at all, and one that keeps the last screen map
// the same as one made anew.
#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr MAPFLAG_NAMES SIGHT = MAPFLAG_NAMES(MAPFLAG_FOV | MAPFLAG_ONSCREEN);

class SightOverLevels : public SHIPPED_LEVELS
{
};

TEST_P(SightOverLevels, FollowingRebuildsMatchOnesFromAnUnmarkedLevel)
{
    // Two builds of one seed: one rebuilds after each move, on a copy of the level before, the
    // other is wiped first each time. What was seen before differs between them by design.
    MAP *followed = build(GetParam());
    MAP *wiped = build(GetParam());
    followed->rebuildFOV();
    for (int r = 0; r < followed->numRooms(); r++) {
        POS square = standingSquare(*followed->getRoom(r));
        if (!square.valid())
            continue;
        for (int angle = 0; angle < 4; angle++) {
            for (int delusion = 0; delusion < 2; delusion++) {
                SCOPED_TRACE(testing::Message()
                             << "room " << r << " angle " << angle << " delusion " << delusion);
                glbDelusion = delusion;
                POS at = followed->getRoom(r)->buildPos(square.x(), square.y());
                at.setAngle(angle);
                followed->getAvatar()->setPos(at);
                followed->rebuildFOV();
                std::vector<int> counts(glbMobsInFOV, glbMobsInFOV + NUM_MOBS);

                POS there = wiped->getRoom(r)->buildPos(at.x(), at.y());
                there.setAngle(angle);
                wiped->getAvatar()->setPos(there);
                wiped->setAllFlags(SIGHT, false);
                wiped->rebuildFOV();
                EXPECT_EQ(counts, std::vector<int>(glbMobsInFOV, glbMobsInFOV + NUM_MOBS));

                int differing = 0;
                for (int k = 0; k < followed->numRooms(); k++) {
                    const ROOM *a = followed->getRoom(k), *b = wiped->getRoom(k);
                    for (int y = 0; y < a->getHeight(); y++)
                        for (int x = 0; x < a->getWidth(); x++)
                            differing += (a->getFlag(x, y) & ~MAPFLAG_SEEN) !=
                                         (b->getFlag(x, y) & ~MAPFLAG_SEEN);
                }
                ASSERT_EQ(differing, 0);
                // As in the engine, the next step works on a copy of what was published.
                MAP *next = new MAP(*followed);
                next->incRef();
                followed->decRef();
                followed = next;
            }
        }
    }
    followed->decRef();
    wiped->decRef();
}

// What a rebuild leaves: the flags of every square and the creatures counted in view.
struct SIGHT_STATE {
    std::vector<int> flags;
    std::vector<int> counts;
};

SIGHT_STATE sightOf(const MAP &map)
{
    SIGHT_STATE state{{}, std::vector<int>(glbMobsInFOV, glbMobsInFOV + NUM_MOBS)};
    for (int k = 0; k < map.numRooms(); k++) {
        const ROOM *room = map.getRoom(k);
        for (int y = 0; y < room->getHeight(); y++)
            for (int x = 0; x < room->getWidth(); x++)
                state.flags.push_back(room->getFlag(x, y));
    }
    return state;
}

// The sight of the level made from nothing: a copy has no screen map of its own.
SIGHT_STATE freshSight(const MAP &map)
{
    MAP *copy = new MAP(map);
    copy->incRef();
    copy->setAllFlags(SIGHT, false);
    copy->rebuildFOV();
    SIGHT_STATE state = sightOf(*copy);
    copy->decRef();
    return state;
}

// The squares in view, other than the avatar's, that hold no creature.
std::vector<POS> squaresInView(const MAP &map)
{
    std::vector<POS> squares;
    for (int k = 0; k < map.numRooms(); k++) {
        const ROOM &room = *map.getRoom(k);
        for (int y = 0; y < room.getHeight(); y++)
            for (int x = 0; x < room.getWidth(); x++) {
                POS p = room.buildPos(x, y);
                if ((p.flag() & MAPFLAG_FOV) && !(p == map.getAvatar()->getPos()) && !p.mob())
                    squares.push_back(p);
            }
    }
    return squares;
}

struct CHANGE {
    const char *name;
    // Where the avatar stands: where the level starts it (the village, which the delusion
    // changes) or in a room away from it (whose walls take portals).
    bool inTheVillage;
    // False when the change could not be made on this level.
    std::function<bool(MAP &)> make;
};

TEST_P(SightOverLevels, ARebuildAfterAChangeMatchesOneMadeAnew)
{
    const CHANGE changes[] = {
        {"the creatures take turns", false,
         [](MAP &map) {
             for (int i = 0; i < 8; i++)
                 map.doMoveNPC();
             return true;
         }},
        {"nothing", false, [](MAP &) { return true; }},
        {"a floor square in view becomes wall", false,
         [](MAP &map) {
             for (POS p : squaresInView(map))
                 if (p.tile() == TILE_FLOOR) {
                     p.setTile(TILE_WALL);
                     return true;
                 }
             return false;
         }},
        {"a portal opens in a wall in view", false,
         [](MAP &map) {
             for (const POS &p : squaresInView(map))
                 if (p.tile() == TILE_WALL && map.getAvatar()->buildPortalAtLocation(p, 0))
                     return true;
             return false;
         }},
        {"the delusion begins", true,
         [](MAP &) {
             glbDelusion = 1;
             return true;
         }},
        {"the view turns", false,
         [](MAP &map) {
             map.getAvatar()->setPos(map.getAvatar()->getPos().rotate(1));
             return true;
         }},
        {"another level's sight is made on this thread", false,
         [](MAP &map) {
             MAP *other = build(GetParam() + 1);
             other->rebuildFOV();
             other->decRef();
             // The other level's build drew numbers; this one's creatures need none here.
             return map.getAvatar() != nullptr;
         }},
    };
    for (const CHANGE &change : changes) {
        SCOPED_TRACE(change.name);
        glbDelusion = 0;
        MAP *map = build(GetParam());
        ASSERT_EQ(map->getAvatar()->getPos().roomType(), ROOMTYPE_VILLAGE);
        if (!change.inTheVillage) {
            POS square = standingSquare(*map->getRoom(map->numRooms() / 2));
            ASSERT_TRUE(square.valid());
            map->getAvatar()->setPos(square);
        }
        map->rebuildFOV();
        ASSERT_TRUE(change.make(*map));
        map->rebuildFOV();
        SIGHT_STATE kept = sightOf(*map);
        SIGHT_STATE fresh = freshSight(*map);
        EXPECT_EQ(kept.counts, fresh.counts);
        EXPECT_EQ(kept.flags, fresh.flags);
        map->decRef();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SightOverLevels, ::testing::Values(3L, 41L));
} // namespace
