// Every level can be won: from the avatar's first square the final block can be walked to, and
// after its collapse every villager (the orcs of the delusion) can be walked to from there. A
// secret door counts as open, as a search opens it.
#include "fixtures/shipped_levels.h"

#include "world/distance_field.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class LevelReach : public SHIPPED_LEVELS
{
};

void openSecretDoors(MAP &map)
{
    for (int r = 0; r < map.numRooms(); r++) {
        ROOM &room = *map.getRoom(r);
        for (int y = 0; y < room.getHeight(); y++)
            for (int x = 0; x < room.getWidth(); x++)
                if (room.getTile(x, y) == TILE_SECRETDOOR)
                    room.setTile(x, y, TILE_DOOR);
    }
}

// A walkable square of a final room that the field reaches, or an invalid one.
POS reachedFinalSquare(const MAP &map, const DISTANCE_FIELD &field)
{
    for (int r = 0; r < map.numRooms(); r++) {
        const ROOM &room = *map.getRoom(r);
        if (room.getType() != ROOMTYPE_FINAL)
            continue;
        for (int y = 0; y < room.getHeight(); y++)
            for (int x = 0; x < room.getWidth(); x++)
                if (field.at(r, x, y) > 0)
                    return room.buildPos(x, y);
    }
    return POS();
}

// The villagers no walk from the field's goal reaches, by name.
std::string unreachedVillagers(const MAP &map, const DISTANCE_FIELD &field)
{
    std::string unreached;
    PTRLIST<MOB *> all;
    map.getAllMobs(all);
    for (int i = 0; i < all.entries(); i++)
        if (all(i)->getDef().deludedorc && field.at(all(i)->getPos()) < 0)
            unreached += std::string(all(i)->getDef().name) + " ";
    return unreached;
}

// Seeds a block at a time, so that a fault names its seed.
TEST_P(LevelReach, TheFinalBlockAndThenEveryVillagerCanBeReached)
{
    for (long seed = GetParam(); seed < GetParam() + 50; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        MAP *map = build(seed);
        openSecretDoors(*map);
        DISTANCE_FIELD fromStart;
        fromStart.flood(*map, map->getAvatar()->getPos());
        POS final = reachedFinalSquare(*map, fromStart);
        EXPECT_TRUE(final.valid()) << "the final block cannot be reached";
        if (final.valid()) {
            glbManaSpent[SPELL_HEAL] = 1;
            map->triggerFinalCollapse();
            glbManaSpent[SPELL_HEAL] = 0;
            DISTANCE_FIELD fromFinal;
            fromFinal.flood(*map, final);
            EXPECT_EQ(unreachedVillagers(*map, fromFinal), "")
                << "villagers out of reach after the collapse";
        }
        map->decRef();
        glbDelusion = 0;
        glbWasDeluded = 0;
        glbFinalPax = false;
    }
}

// A thousand seeds, fifty a case.
INSTANTIATE_TEST_SUITE_P(Seeds, LevelReach, ::testing::Range(1L, 1001L, 50L));
} // namespace
