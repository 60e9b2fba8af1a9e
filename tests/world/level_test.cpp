// Whole levels built from the shipped rooms, over many seeds: shape, links, reachability, copies,
// collapse.
#include "fixtures/room_fixture.h"
#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/fragment.h"
#include "world/game_state.h"

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace
{
// 200 seeds in ten blocks, each block its own test so that they run side by side.
constexpr int SEEDS_PER_BLOCK = 20;
constexpr int NUM_BLOCKS = 10;

// The parameter is the block.
class ShippedLevel : public SHIPPED_LEVELS
{
};

// Rooms reachable from the village through portals.
std::vector<bool> reachable(const MAP &map)
{
    std::vector<bool> seen(size_t(map.numRooms()), false);
    std::vector<ROOM *> todo = {map.getRoom(0)};
    seen[0] = true;
    while (!todo.empty()) {
        ROOM *room = todo.back();
        todo.pop_back();
        PTRLIST<ROOM *> next;
        room->getConnectedRooms(next);
        for (int i = 0; i < next.entries(); i++) {
            if (!seen[size_t(next(i)->getId())]) {
                seen[size_t(next(i)->getId())] = true;
                todo.push_back(next(i));
            }
        }
    }
    return seen;
}

bool nextToGrass(const POS &p)
{
    ROOM *room = p.room();
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if ((dx || dy) && room->getTile(p.x() + dx, p.y() + dy) == TILE_GRASS)
                return true;
    return false;
}

// Two creatures on one square: the second is hidden and can't be attacked.
void expectOneCreaturePerSquare(const MAP &map)
{
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        std::set<std::pair<int, int>> taken;
        for (int i = 0; i < room->mobs().entries(); i++) {
            POS p = room->mobs()(i)->getPos();
            EXPECT_TRUE(taken.insert({p.x(), p.y()}).second)
                << "two creatures at " << p.x() << "," << p.y() << " of room " << r;
        }
    }
}

bool sameSquares(const ROOM &a, const ROOM &b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    size_t n = size_t(a.getWidth() * a.getHeight());
    for (int y = 0; y < a.getHeight(); y++)
        for (int x = 0; x < a.getWidth(); x++)
            if (a.getTile(x, y) != b.getTile(x, y) || a.getFlag(x, y) != b.getFlag(x, y))
                return false;
    // A copy for the interface has no layers; every distance in it reads unreached.
    if (!b.hasDistances())
        return b.getDistance(0, 0, 0) == -1;
    return !std::memcmp(a.getDistanceLayer(0), b.getDistanceLayer(0),
                        n * NUM_DISTMAPS * sizeof(int32_t)) &&
           a.getDistanceLayer(0) != b.getDistanceLayer(0);
}

void expectSharesNothing(const MAP &src, const MAP &copy)
{
    ASSERT_EQ(copy.numRooms(), src.numRooms());
    EXPECT_EQ(copy.getId(), src.getId());
    ASSERT_NE(copy.getAvatar(), nullptr);
    EXPECT_NE(copy.getAvatar(), src.getAvatar());
    EXPECT_EQ(copy.getAvatar()->getMap(), &copy);
    EXPECT_EQ(copy.getAvatar()->getPos(), src.getAvatar()->getPos());
    for (int r = 0; r < src.numRooms(); r++) {
        const ROOM *a = src.getRoom(r);
        const ROOM *b = copy.getRoom(r);
        ASSERT_NE(a, b);
        EXPECT_EQ(b->getMap(), &copy);
        EXPECT_TRUE(sameSquares(*a, *b)) << "room " << r;
        ASSERT_EQ(a->mobs().entries(), b->mobs().entries());
        for (int i = 0; i < a->mobs().entries(); i++) {
            MOB *ma = a->mobs()(i), *mb = b->mobs()(i);
            EXPECT_NE(ma, mb);
            EXPECT_EQ(mb->getMap(), &copy);
            EXPECT_EQ(ma->getUID(), mb->getUID());
            ASSERT_EQ(ma->inventory().entries(), mb->inventory().entries());
            for (int j = 0; j < ma->inventory().entries(); j++)
                EXPECT_NE(ma->inventory()(j), mb->inventory()(j));
        }
        ASSERT_EQ(a->items().entries(), b->items().entries());
        for (int i = 0; i < a->items().entries(); i++) {
            EXPECT_NE(a->items()(i), b->items()(i));
            EXPECT_EQ(b->items()(i)->getPos().map(), &copy);
        }
        ASSERT_EQ(a->portals().entries(), b->portals().entries());
        for (int i = 0; i < b->portals().entries(); i++) {
            EXPECT_EQ(b->portals()(i).mySrc.map(), &copy);
            EXPECT_EQ(b->portals()(i).myDst.map(), &copy);
            EXPECT_EQ(b->portals()(i).myDst, a->portals()(i).myDst);
        }
    }
    for (int k = 0; k < NUM_MOBS; k++)
        EXPECT_EQ(copy.getMobKindCount(MOB_NAMES(k)), src.getMobKindCount(MOB_NAMES(k)));
}

void expectCollapsed(const MAP &map)
{
    int last = map.numRooms() - 1;
    const ROOM *village = map.getRoom(0);
    ASSERT_GT(village->portals().entries(), 0);
    for (int i = 0; i < village->portals().entries(); i++)
        EXPECT_EQ(village->portals()(i).myDst.roomId(), last);
    for (int r = 1; r < map.numRooms(); r++) {
        const ROOM *room = map.getRoom(r);
        bool final = room->getType() == ROOMTYPE_FINAL;
        for (int i = 0; i < room->portals().entries(); i++) {
            ROOMTYPE_NAMES to = room->portals()(i).myDst.roomType();
            if (final)
                EXPECT_TRUE(to == ROOMTYPE_FINAL || (r == last && to == ROOMTYPE_VILLAGE));
            else
                EXPECT_NE(to, ROOMTYPE_FINAL);
        }
    }
}

// The orcs counted from the kind counts must be those a walk over every room's creatures finds.
int orcsInRooms(const MAP &map)
{
    PTRLIST<MOB *> all;
    map.getAllMobs(all);
    int orcs = 0;
    for (int i = 0; i < all.entries(); i++)
        orcs += glb_mobdefs[all(i)->getDefinition()].deludedorc;
    return orcs;
}

// The cached flood after a change of shape matches one made from scratch: the squares the
// collapse opened were left unreached in a stale layer.
void expectFreshFlood(MAP &map, const POS &goal)
{
    int cached = map.buildDistMap(goal);
    std::unique_ptr<MAP> fresh(new MAP(map));
    fresh->forgetDistanceMaps();
    int layer = fresh->buildDistMap(goal);
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM *a = map.getRoom(r), *b = fresh->getRoom(r);
        for (int y = 0; y < a->getHeight(); y++)
            for (int x = 0; x < a->getWidth(); x++)
                ASSERT_EQ(a->getDistance(cached, x, y), b->getDistance(layer, x, y))
                    << "room " << r << " square " << x << "," << y;
    }
}

TEST_P(ShippedLevel, EveryLevelIsWholeAndCopiesAndCollapsesCleanly)
{
    long first = 1 + long(GetParam()) * SEEDS_PER_BLOCK;
    for (long seed = first; seed < first + SEEDS_PER_BLOCK; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        testing::internal::CaptureStderr();
        MAP *map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        map->incRef();
        std::string diagnostics = testing::internal::GetCapturedStderr();
        EXPECT_EQ(diagnostics, "");

        ASSERT_EQ(map->numRooms(), 88);
        EXPECT_EQ(map->getRoom(0)->getType(), ROOMTYPE_VILLAGE);
        EXPECT_EQ(map->getRoom(87)->getType(), ROOMTYPE_FINAL);
        std::vector<bool> seen = reachable(*map);
        for (int r = 0; r < map->numRooms(); r++)
            EXPECT_TRUE(seen[size_t(r)])
                << "room " << r << " from " << map->getRoom(r)->getFragment()->name();

        expectOneCreaturePerSquare(*map);
        MOB *avatar = map->getAvatar();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(map->findAvatar(), avatar);
        POS start = avatar->getPos();
        EXPECT_EQ(start.roomId(), 0);
        EXPECT_EQ(start.angle(), 0);
        EXPECT_TRUE(glb_tiledefs[start.tile()].walkable);
        EXPECT_EQ(start.mob(), avatar);
        EXPECT_TRUE(nextToGrass(start));

        // A flood first, so that the copied layers hold more than their fill.
        map->buildDistMap(start);
        MAP *copy = new MAP(*map);
        copy->incRef();
        expectSharesNothing(*map, *copy);
        // Every creature and item record, square and portal, as the save file holds them.
        EXPECT_EQ(copy->saveBytes(), map->saveBytes());
        {
            MAP view(*map, COPY_KIND::WITHOUT_DISTANCES);
            expectSharesNothing(*map, view);
            EXPECT_EQ(view.saveBytes(), map->saveBytes());
            EXPECT_EQ(view.buildDistMap(start), -1);
            MAP viewOfView(view);
            EXPECT_FALSE(viewOfView.getRoom(0)->hasDistances());
            EXPECT_EQ(viewOfView.saveBytes(), map->saveBytes());
        }
        EXPECT_EQ(map->getNumOrcs(), orcsInRooms(*map));
        EXPECT_EQ(copy->getNumOrcs(), orcsInRooms(*map));
        {
            std::unique_ptr<MAP> loaded(MAP::loadFromBytes(map->saveBytes()));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->getNumOrcs(), orcsInRooms(*map));
        }
        // A copy of a copy, whose objects all lie in one block.
        {
            MAP again(*copy);
            expectSharesNothing(*copy, again);
            EXPECT_EQ(again.saveBytes(), copy->saveBytes());
        }

        copy->buildDistMap(start);
        testing::internal::CaptureStderr();
        copy->triggerFinalCollapse();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        expectCollapsed(*copy);
        expectFreshFlood(*copy, start);
        EXPECT_TRUE(glbFinalPax);
        EXPECT_EQ(copy->getNumOrcs(), 0);
        glbFinalPax = false;
        // The source is untouched by what happens to its copy.
        EXPECT_GT(map->getNumOrcs(), 0);

        // The copy owns all it holds: the source going first changes nothing in it.
        const std::string copied = copy->saveBytes();
        map->decRef();
        EXPECT_EQ(copy->saveBytes(), copied);
        copy->decRef();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedLevel, ::testing::Range(0L, long(NUM_BLOCKS)));
} // namespace

TEST(LevelFragments, LoadedAgainTheyBuildTheSameLevelOfASeed)
{
    // Caught: loading the rooms a second time added every fragment again, so that a seed built
    // another level in a process that had loaded them before.
    std::string first;
    for (int load = 0; load < 2; load++) {
        MAP::init(ORC_SOURCE_DIR "/game/rooms");
        rand_setseed(9);
        glb_game() = GAME_STATE::newGame();
        MAP *map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        map->incRef();
        if (load == 0)
            first = map->saveBytes();
        else
            EXPECT_TRUE(map->saveBytes() == first);
        map->decRef();
    }
    MAP::clearFragments();
    glb_game() = GAME_STATE();
}
