// Sight over whole built levels: a rebuild that follows earlier ones leaves the same flags and
// counts as one made on a level with no marks at all.
#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/map.h"
#include "world/mapglobals.h"
#include "world/room.h"

#include <gtest/gtest.h>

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
    // other is wiped first each time.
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
                            differing += a->getFlag(x, y) != b->getFlag(x, y);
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

INSTANTIATE_TEST_SUITE_P(Seeds, SightOverLevels, ::testing::Values(3L, 41L));
} // namespace
