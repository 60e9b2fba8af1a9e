// Distance fields kept outside the level: flooded on the copy the interface is given, they must
// equal the level's own distance layers.
#include "fixtures/shipped_levels.h"

#include "world/distance_field.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

namespace
{
// Runs once for each level seed listed at the end, 5 and 23, with building and cleanup helpers
// taken from SHIPPED_LEVELS.
class DistanceFields : public SHIPPED_LEVELS
{
};

TEST_P(DistanceFields, AFieldOnAPublishedCopyEqualsTheLevelsLayer)
{
    MAP *map = build(GetParam());
    // Copied before the level floods any layer here, so the field has to work from the copy's
    // squares alone. The reference taken by hand is given back by decRef at the end.
    MAP *copy = new MAP(*map, COPY_KIND::WITHOUT_DISTANCES);
    copy->incRef();
    const int rooms[] = {0, 1, map->numRooms() / 2, map->numRooms() - 1};
    for (int r : rooms) {
        POS goal = standingSquare(*map->getRoom(r));
        ASSERT_TRUE(goal.valid()) << "room " << r;
        SCOPED_TRACE(testing::Message() << "goal in room " << r);
        int layer = map->buildDistMap(goal);
        DISTANCE_FIELD field;
        // The goal still points at the original level, so the same square is named again with the
        // copy as its map.
        POS onCopy(goal.roomId(), copy, goal.x(), goal.y(), goal.angle());
        field.flood(*copy, onCopy);
        int differing = 0, reached = 0;
        for (int i = 0; i < map->numRooms(); i++) {
            const ROOM &room = *map->getRoom(i);
            for (int y = 0; y < room.getHeight(); y++)
                for (int x = 0; x < room.getWidth(); x++) {
                    // Unreached squares must agree as well, since both sides give -1 there. The
                    // count of reached squares keeps two empty floods from passing as equal.
                    differing += field.at(i, x, y) != room.getDistance(layer, x, y);
                    reached += field.at(i, x, y) >= 0;
                }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(reached, 100);
        EXPECT_EQ(field.at(onCopy), 0);
    }
    copy->decRef();
    map->decRef();
}

TEST(DistanceField, SquaresOutsideTheLevelReadUnreached)
{
    DISTANCE_FIELD field;
    EXPECT_EQ(field.at(POS()), -1);
    EXPECT_EQ(field.at(0, 0, 0), -1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DistanceFields, ::testing::Values(5L, 23L));
} // namespace
