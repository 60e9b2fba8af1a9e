// Stepping through rooms and portals, direction and distance, and the square queries.
#include "fixtures/room_fixture.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"

namespace
{
// The quarter-turn rooms 0 and 1; rooms 2 and 3 are joined by a bare portal below room 2's
// square (2, 2).
class DeltaWorld : public TurnWorld
{
  protected:
    void SetUp() override
    {
        rand_setseed(7);
        // A fatal assertion in the parent's SetUp only returns from that function, so this wrapper
        // is what stops the rooms below being drawn on a map that was not built.
        ASSERT_NO_FATAL_FAILURE(TurnWorld::SetUp());
        // Drawn after the parent's rooms, so these two get ids 2 and 3, which the case table
        // relies on.
        f = drawRoom(*map, {"       ", " ##### ", " #...# ", " ##+## ", "       "});
        g = drawRoom(*map, {"       ", " ##+## ", " #...# ", " ##### ", "       "});
        ASSERT_TRUE(ROOM::buildPortal(f->buildPos(2, 2), 0, g->buildPos(2, 2), 2, false));
    }

    ROOM *f = nullptr, *g = nullptr;
};

// One call of delta: the start, the step in the start's own frame, and the expected end. Room -1
// stands for a position in no room.
struct DeltaCase {
    const char *name;
    int room, x, y, angle;
    int dx, dy;
    int wantRoom, wantX, wantY, wantAngle;
};

TEST_F(DeltaWorld, DeltaFollowsRoomsAndPortals)
{
    // Crossing from room 0 to room 1 adds one to the angle, and crossing back takes it off. From
    // (6, 3), a step of 3 east reaches (7, 3), then (3, 1) in room 1 at angle 1, where local east
    // is down the room, so it ends at (3, 2). From room 2's (2, 2), a diagonal taken x first would
    // end on the '+' at (3, 3); y first drops through the portal and ends on floor.
    const DeltaCase cases[] = {
        {"east inside the room", 0, 2, 2, 0, 1, 0, 0, 3, 2, 0},
        {"stops on the first blank square", 0, 6, 2, 0, 3, 0, 0, 8, 2, 0},
        {"east through a quarter-turn portal", 0, 6, 3, 0, 2, 0, 1, 3, 1, 1},
        {"the rest of the step goes on in the turned frame", 0, 6, 3, 0, 3, 0, 1, 3, 2, 1},
        {"back west through the portal", 1, 3, 2, 1, -2, 0, 0, 7, 3, 0},
        {"diagonal takes x first when y first ends blank", 0, 7, 3, 0, 1, 1, 1, 2, 1, 1},
        {"diagonal takes y first when x first ends blank", 1, 3, 1, 0, 1, -1, 0, 7, 2, 3},
        {"diagonal takes y first when x first is not walkable", 2, 2, 2, 0, 1, 1, 3, 3, 2, 0},
        {"zero delta keeps the angle", 0, 2, 2, 3, 0, 0, 0, 2, 2, 3},
        {"an invalid position stays as it is", -1, 4, 4, 2, 1, 0, -1, 4, 4, 2},
    };
    for (const DeltaCase &c : cases) {
        SCOPED_TRACE(c.name);
        POS got = at(c.room, c.x, c.y, c.angle).delta(c.dx, c.dy);
        EXPECT_EQ(got.roomId(), c.wantRoom);
        EXPECT_EQ(got.x(), c.wantX);
        EXPECT_EQ(got.y(), c.wantY);
        EXPECT_EQ(got.angle(), c.wantAngle);
    }
    // The table compares coordinates only; this shows that the blank square where the walk stopped
    // counts as invalid, though it still reports its room and place.
    EXPECT_FALSE(at(0, 6, 2, 0).delta(3, 0).valid());
}

TEST_F(DeltaWorld, RotationsAreInverse)
{
    for (int angle = 0; angle < 8; angle++) {
        POS p = at(0, 2, 2, angle);
        int dx = 2, dy = -1;
        p.rotateToLocal(dx, dy);
        p.rotateToWorld(dx, dy);
        EXPECT_EQ(dx, 2);
        EXPECT_EQ(dy, -1);
    }
    // A round trip cannot tell which way the turn goes, so one direction is pinned here: angle 1
    // takes (1, 0) to (0, 1), the turn delta gives an eastward step.
    int dx = 1, dy = 0;
    at(0, 2, 2, 1).rotateToLocal(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 1);
}

TEST_F(DeltaWorld, DirToAndDist)
{
    int dx, dy;
    at(0, 2, 2, 0).dirTo(at(0, 5, 4, 0), dx, dy);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 1);
    // The offset (3, 2) is cut to its signs, (1, 1), then given in the viewer's frame, which at
    // angle 1 makes it (1, -1).
    at(0, 2, 2, 1).dirTo(at(0, 5, 4, 0), dx, dy);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, -1);
    // No screen map links the rooms: a random orthogonal unit step.
    at(0, 2, 2, 0).dirTo(at(1, 2, 2, 0), dx, dy);
    EXPECT_EQ(std::abs(dx) + std::abs(dy), 1);

    // The longer of the two offsets, 3 and 2, counts, not their sum.
    EXPECT_EQ(at(0, 2, 2, 0).dist(at(0, 5, 4, 0)), 3);
    EXPECT_EQ(at(0, 2, 2, 0).dist(at(1, 2, 2, 0)), 9 + 7);
}

TEST_F(DeltaWorld, InvalidPositionsGiveNeutralAnswers)
{
    const POS cases[] = {POS(), at(0, 0, 0, 0), at(0, 40, 2, 0), at(9, 2, 2, 0)};
    for (const POS &p : cases) {
        EXPECT_FALSE(p.valid());
        EXPECT_EQ(p.mob(), nullptr);
        EXPECT_EQ(p.item(), nullptr);
        EXPECT_EQ(p.color()[0] + p.color()[1] + p.color()[2], 0);
    }
    EXPECT_EQ(POS().flag(), 0);
    EXPECT_EQ(POS().getDistance(3), -1);
    EXPECT_EQ(POS().roomType(), ROOMTYPE_NONE);
    EXPECT_EQ(POS().room(), nullptr);
    // Nothing is checked afterwards: the write only has to return without a room to write to.
    POS().setTile(TILE_FLOOR);
}

TEST_F(DeltaWorld, ItemShowsTheFirstNonCorpse)
{
    ITEM *corpse1 = ITEM::create(ITEM_CORPSE);
    corpse1->setMobType(MOB_RAT);
    ITEM *corpse2 = ITEM::create(ITEM_CORPSE);
    corpse2->setMobType(MOB_BAT);
    corpse1->move(at(0, 2, 2, 0));
    corpse2->move(at(0, 2, 2, 0));
    EXPECT_EQ(at(0, 2, 2, 0).item(), corpse2);

    ITEM *sword = ITEM::create(ITEM_LONG_SWORD);
    sword->move(at(0, 2, 2, 0));
    EXPECT_EQ(at(0, 2, 2, 0).item(), sword);
    // The list starts with an entry in it to show that allItems replaces the contents: the sword
    // would otherwise still be first.
    PTRLIST<ITEM *> all;
    all.append(sword);
    EXPECT_EQ(at(0, 2, 2, 0).allItems(all), 3);
    EXPECT_EQ(all(0), corpse1);
}

TEST(PosDelusion, VillageTilesChangeOnlyInTheVillage)
{
    MAP_HOLDER map;
    ROOM *village = drawRoom(*map, {",~#"}, ROOMTYPE_VILLAGE);
    ROOM *dungeon = drawRoom(*map, {",~#"}, ROOMTYPE_DEPTH2);
    glbDelusion = 3;
    EXPECT_EQ(village->buildPos(0, 0).tile(), TILE_SNOW);
    EXPECT_EQ(village->buildPos(1, 0).tile(), TILE_ICE);
    EXPECT_EQ(village->buildPos(2, 0).tile(), TILE_WOODWALL);
    EXPECT_EQ(dungeon->buildPos(0, 0).tile(), TILE_GRASS_B);
    glbDelusion = 0;
    // The same squares read differently without being redrawn, so the swap happens when a tile is
    // read and the stored tile stays as it was.
    EXPECT_EQ(village->buildPos(0, 0).tile(), TILE_GRASS_B);
}

// Each room has one open square, so the counter goes from 1 to 3. The second call gets the first
// pick and must replace it half the time for both squares to be equally likely.
TEST(PosRandom, OneCounterSpansRoomsUniformly)
{
    MAP_HOLDER map;
    ROOM *first = drawRoom(*map, {"#.#"});
    ROOM *second = drawRoom(*map, {"#.#"});
    rand_setseed(11);
    int inFirst = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; i++) {
        int counter = 1;
        POS p = first->getRandomPos(POS(), &counter);
        p = second->getRandomPos(p, &counter);
        ASSERT_TRUE(p.valid());
        inFirst += p.roomId() == 0;
        EXPECT_EQ(counter, 3);
    }
    // The standard deviation of the share over 4000 trials is about 0.008, so 0.05 is a wide
    // margin.
    EXPECT_NEAR(double(inFirst) / trials, 0.5, 0.05);
}

TEST(PosRandom, SpiralSearchSkipsTheCentreAndOccupiedSquares)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"#####", "#...#", "#...#", "#####"});
    POS centre = room->buildPos(1, 1);
    EXPECT_EQ(room->spiralSearch(centre, 0, true), centre);
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(room->buildPos(1, 2), false);
    // Radius 1 leaves out the centre, and the flag passes over squares holding a creature. The
    // rat's square (1, 2) comes earlier in the search than (2, 1), as the call without the flag
    // shows.
    POS found = room->spiralSearch(centre, 1, true);
    EXPECT_EQ(found, room->buildPos(2, 1));
    EXPECT_EQ(room->spiralSearch(centre, 1, false), room->buildPos(1, 2));
    ROOM *walls = drawRoom(*map, {"###"});
    EXPECT_FALSE(walls->spiralSearch(walls->buildPos(1, 0), 0, false).valid());
}
} // namespace

TEST(PosMobs, ARoomLinkedToItselfListsItsCreaturesOnce)
{
    // Fault: the room's own creatures were listed again for its portal back into itself.
    MAP_HOLDER map;
    ROOM *loop = drawRoom(*map, {"######", "#....#", "######"});
    // Joins the corridor's east end to its west end, making the room its own neighbour.
    ROOM::buildPortal(loop->buildPos(4, 1), 1, loop->buildPos(1, 1), 3, false);
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(loop->buildPos(2, 1), false);
    PTRLIST<MOB *> heard;
    EXPECT_EQ(loop->buildPos(3, 1).getAllConnectedRoomMobs(heard), 1);
}
