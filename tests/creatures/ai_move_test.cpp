// AI steps: boxed in, random walks and what they refuse, sliding past walls, path finding and
// the line of a missile.
#include "ai_fixture.h"

#include <functional>

// Calls the step routines one at a time, mostly without the decision that would choose them, and
// compares the returned flag with where the creature ends up. True means the routine used the
// move, by a step or by a blow, and false that the creature stayed put. Rooms are drawn so that
// walls, corpses or creatures leave just the squares in question open. Choices left to chance are
// repeated over trials or seeds and tallied.
TEST_F(AiTest, ACreatureBoxedInGetsNoStepFromAnyRoutine)
{
    ROOM *r = room({"#####", "#.#.#", "#####"});
    MOB *rat = place(MOB_RAT, r, 1, 1);
    // The goal is open floor in the same room, but walls fill all eight squares around the rat.
    POS goal = r->buildPos(3, 1);
    const struct {
        const char *name;
        // The steps share one rat through the captured references, which works because none of
        // them may move it.
        std::function<bool()> step;
    } cases[] = {
        {"move", [&] { return rat->aiMoveTo(goal, false); }},
        {"move orthogonally", [&] { return rat->aiMoveTo(goal, true); }},
        {"flank", [&] { return rat->aiFlankTo(goal); }},
        {"flee", [&] { return rat->aiFleeFrom(goal, false); }},
        {"random walk", [&] { return rat->aiRandomWalk(false, false); }},
        {"path", [&] { return rat->aiPathFindTo(goal); }},
        {"straight line", [&] { return rat->aiStraightLine(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.step());
        EXPECT_TRUE(rat->getPos() == r->buildPos(1, 1));
    }
}

TEST_F(AiTest, AWallFollowerBoxedInStillStrikesAHostileNeighbour)
{
    ROOM *r = room({"###", "#.#", "#.#", "###"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 2);
    MOB *rat = place(MOB_RAT, r, 1, 1);
    messages.clear();
    // The avatar fills the only open square beside the rat, so true can come only from a blow.
    EXPECT_TRUE(rat->aiDoMouse());
    EXPECT_EQ(count("rat bites you.") + count("rat misses you."), 1);
    EXPECT_TRUE(avatar->getPos() == r->buildPos(1, 2));
}

TEST_F(AiTest, ARandomWalkerRefusesCorpsesIceShallowRoomsAndDoorsWhenStayingIn)
{
    const struct {
        const char *name;
        MOB_NAMES kind;
        TILE_NAMES east;
        bool corpse, stayInRoom, walks;
    } cases[] = {
        {"open floor", MOB_RAT, TILE_FLOOR, false, false, true},
        {"a corpse", MOB_RAT, TILE_FLOOR, true, false, false},
        {"ice", MOB_RAT, TILE_ICE, false, false, false},
        {"a room shallower than the kind", MOB_YETI, TILE_FLOOR, false, false, false},
        {"a door, free to leave", MOB_RAT, TILE_DOOR, false, false, true},
        {"a door, staying in", MOB_RAT, TILE_DOOR, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER own;
        // The square to the east is the only way out of (1, 1), so whether the mob walks tells
        // whether it accepts what lies on that square.
        ROOM *r = drawRoom(*own, {"###", "#..", "###"});
        r->setTile(2, 1, c.east);
        if (c.corpse)
            ITEM::create(ITEM_CORPSE)->move(r->buildPos(2, 1));
        MOB *mob = placeMob(c.kind, r->buildPos(1, 1));
        EXPECT_EQ(mob->aiRandomWalk(false, c.stayInRoom), c.walks);
        EXPECT_EQ(mob->getPos().x(), c.walks ? 2 : 1);
    }
}

TEST_F(AiTest, MovingAtAGoalBehindAWallSlidesEitherWayAndTakesTheStraightStepWhenFree)
{
    int north = 0, south = 0;
    for (int trial = 0; trial < 200; trial++) {
        MAP_HOLDER own;
        ROOM *r = drawRoom(*own, {".....", "..#..", ".....", "....."});
        MOB *rat = placeMob(MOB_RAT, r->buildPos(1, 1));
        EXPECT_TRUE(rat->aiMoveTo(r->buildPos(4, 1), false));
        // The wall at (2, 1) blocks the straight step, and both ways round it, (2, 0) and (2, 2),
        // bring the rat to column 2.
        EXPECT_EQ(rat->getPos().x(), 2);
        north += rat->getPos().y() == 0;
        south += rat->getPos().y() == 2;

        // The second rat is two rows lower, so wherever the first one slid, the straight step to
        // (2, 3) is free.
        MOB *free = placeMob(MOB_RAT, r->buildPos(1, 3));
        EXPECT_TRUE(free->aiMoveTo(r->buildPos(4, 3), false));
        EXPECT_TRUE(free->getPos() == r->buildPos(2, 3));
    }
    EXPECT_EQ(north + south, 200);
    // An even choice gives about 100 of 200 each way with a standard deviation near 7, so a bound
    // of 70 is over four deviations off and still catches a strong leaning.
    EXPECT_GT(north, 70);
    EXPECT_GT(south, 70);
}

TEST_F(AiTest, PathFindingGoesAroundAWallOneStepNearerEachTurn)
{
    ROOM *r = room({"#####", "#...#", "#.#.#", "#.#.#", "#####"});
    MOB *rat = place(MOB_RAT, r, 1, 3);
    POS goal = r->buildPos(3, 3);
    // The shortest way has four steps, cutting the corners over the wall: (1, 2), (2, 1), (3, 2),
    // (3, 3). One wasted step would leave the rat short of the goal.
    for (int turn = 0; turn < 4; turn++) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(rat->aiPathFindTo(goal));
    }
    EXPECT_TRUE(rat->getPos() == goal);
    // On the goal itself there is no step to take, so the answer is false.
    EXPECT_FALSE(rat->aiPathFindTo(goal));
}

TEST_F(AiTest, TheAvatarIsToldOncePerAttemptThatThereIsNoPath)
{
    ROOM *here = room({"..."});
    // The rooms are never linked, so no path can exist between them.
    ROOM *island = room({"..."});
    MOB *avatar = place(MOB_AVATAR, here, 0, 0);
    messages.clear();
    EXPECT_FALSE(avatar->aiPathFindTo(island->buildPos(1, 0), false));
    EXPECT_EQ(count("You cannot find a path there."), 1);
    EXPECT_FALSE(avatar->aiPathFindTo(island->buildPos(1, 0)));
    // The messages are not cleared in between, so 3 is a running total: 1 from the first call and
    // 2 from this one, which leaves the last argument at its default.
    EXPECT_EQ(count("You cannot find a path there."), 3);
}

TEST_F(AiTest, AMissileReachesOnlySquaresInLineWithinRangeAndUnblocked)
{
    ROOM *r = room({"..........", "#.........", "..........", "..........", ".........."});
    MOB *kobold = place(MOB_KOBOLD, r, 0, 2);
    place(MOB_RAT, r, 1, 3);
    const struct {
        const char *name;
        int x, y;
        bool reached;
    } cases[] = {
        {"in line", 5, 2, true},        {"diagonal", 2, 0, true},
        {"adjacent", 1, 2, false},      {"off the lines", 3, 1, false},
        {"out of range", 6, 2, false},  {"behind a creature", 2, 4, false},
        {"behind a wall", 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The kobold shoots from (0, 2) and reaches five squares: (5, 2) is hit and (6, 2) is not.
        // The rat on (1, 3) covers (2, 4) on the diagonal, the wall on (0, 1) covers (0, 0), and
        // (3, 1) is three columns and one row off, on no line.
        EXPECT_EQ(kobold->canTargetAtRange(r->buildPos(c.x, c.y)), c.reached);
    }
}

TEST_F(AiTest, AStraightLineWalkerKeepsItsHeadingStrikesWhatIsAheadAndTurnsAtWalls)
{
    ROOM *r = room({"#####", "#...#", "#####"});
    MOB *avatar = place(MOB_AVATAR, r, 3, 1);
    MOB *rat = place(MOB_RAT, r, 1, 1);
    EXPECT_TRUE(rat->aiStraightLine());
    EXPECT_TRUE(rat->getPos() == r->buildPos(2, 1));
    messages.clear();
    // The avatar is now on the very next square, so the same call strikes instead of stepping and
    // still returns true.
    EXPECT_TRUE(rat->aiStraightLine());
    EXPECT_EQ(count("rat bites you.") + count("rat misses you."), 1);

    ROOM *aside = room({"."});
    // Taking the avatar away frees (3, 1), and the next call shows that the blow did not change
    // the rat's heading.
    avatar->setPos(aside->buildPos(0, 0));
    EXPECT_TRUE(rat->aiStraightLine());
    EXPECT_TRUE(rat->getPos() == r->buildPos(3, 1));
    // Walled in but for the way back: it turns until it finds that way, and takes it.
    bool moved = false;
    // A call that only turns returns false. The loop must end at the first true, since a further
    // call could carry the rat on past (2, 1).
    for (int turn = 0; turn < 50 && !moved; turn++)
        moved = rat->aiStraightLine();
    EXPECT_TRUE(moved);
    EXPECT_TRUE(rat->getPos() == r->buildPos(2, 1));
}

TEST_F(AiTest, PathFindingAvoidsCorpsesAndTakesEqualStepsAtRandom)
{
    // The straight step east holds a corpse; the two diagonals are as near the goal.
    int up = 0, down = 0;
    for (long seed = 1; seed <= 16; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        MAP_HOLDER level;
        ROOM *r = drawRoom(*level, {"...", "...", "..."});
        MOB *rat = placeMob(MOB_RAT, r->buildPos(0, 1));
        ITEM::create(ITEM_CORPSE)->move(r->buildPos(1, 1));
        EXPECT_TRUE(rat->aiPathFindTo(r->buildPos(2, 1), true));
        up += rat->getPos() == r->buildPos(1, 0);
        down += rat->getPos() == r->buildPos(1, 2);
    }
    // Every seed has to take one of the two diagonals, so a single step onto the corpse or a
    // refusal breaks the sum. The checks below need each diagonal at least once, which a fixed
    // order of preference would fail.
    EXPECT_EQ(up + down, 16);
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

TEST_F(AiTest, PathFindingToNoSquareIsRefused)
{
    ROOM *r = room({"...", "..."});
    MOB *rat = place(MOB_RAT, r, 1, 1);
    // A POS made without arguments names no square, and the null creature below offers none
    // either; both must be turned down before any step is made.
    EXPECT_FALSE(rat->aiPathFindTo(POS()));
    EXPECT_FALSE(rat->aiKillPathTo(nullptr));
    EXPECT_TRUE(rat->getPos() == r->buildPos(1, 1));
}

TEST_F(AiTest, AFleeingCreatureNeverTurnsBackTowardItsThreat)
{
    // Away and the four squares beside away are walled; only the two back past the avatar open.
    SEEN_ROOM world({"#####", "#.###", "#..##", "#.###", "#####"}, 1, 2);
    MOB *rat = world.place(MOB_RAT, 2, 2);
    // The open squares (1, 1) and (1, 3) are next to the avatar too, so stepping there would gain
    // no distance, and staying put is the right answer.
    EXPECT_FALSE(rat->aiFleeFrom(world.avatar->getPos(), false));
    EXPECT_TRUE(rat->getPos() == world.room->buildPos(2, 2));
}
