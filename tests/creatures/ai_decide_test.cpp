// Decisions by kind: rats, kobolds, bats, villagers, yells, and the fading memory of the avatar.
#include "ai_fixture.h"

#include <cstdlib>
#include <string>

// Draws small rooms, gives a creature a turn through aiDoAI() or calls one routine under it, and
// judges the decision by its traces: positions, messages, hit points and carried items. The table
// cases build a SEEN_ROOM each, so every case has its own map. Messages are cleared before a turn
// whose messages are counted from nothing. Where chance has a part, a test accepts either outcome
// of a blow, or repeats over trials or seeds and bounds the tallies.
TEST_F(AiTest, ALoneRatInViewFleesAndRatsTogetherOrCorneredAttack)
{
    const struct {
        const char *name;
        std::vector<std::string> rows;
        int ratX, ratsInView;
        bool bites;
        int wantDistance;
    } cases[] = {
        {"alone", {".......", ".......", "......."}, 3, 1, false, 3},
        {"with another", {".......", ".......", "......."}, 3, 2, false, 1},
        {"alone, cornered and next to it", {"####", "#..#", "####"}, 2, 1, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SEEN_ROOM world(c.rows, 1, 1);
        MOB *avatar = world.avatar;
        MOB *rat = world.place(MOB_RAT, c.ratX, 1);
        // The number of rats in view is set by hand, so the second rat of "with another" is never
        // placed: the count alone changes the decision.
        glbMobsInFOV[MOB_RAT] = c.ratsInView;
        messages.clear();
        EXPECT_TRUE(rat->aiDoAI());
        // In the open the rat starts two steps off, at x 3 against x 1, so 3 means it fled and 1
        // that it closed in. The cornered rat starts at 1 and stays there.
        EXPECT_EQ(stepsBetween(rat, avatar), c.wantDistance);
        // Whether a blow lands is left to chance, so a bite and a miss both count as the one
        // attack.
        EXPECT_EQ(count("rat bites you.") + count("rat misses you."), c.bites ? 1 : 0);
    }
}

TEST_F(AiTest, AKoboldNextToTheAvatarStepsAwayAndStrikesWhenCornered)
{
    const struct {
        const char *name;
        std::vector<std::string> rows;
        bool struck;
    } cases[] = {
        {"room to back off", {"#####", "#...#", "#...#", "#...#", "#####"}, false},
        {"cornered", {"#####", "#..##", "#####"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SEEN_ROOM world(c.rows, 1, 1);
        MOB *avatar = world.avatar;
        MOB *kobold = world.place(MOB_KOBOLD, 2, 1);
        messages.clear();
        EXPECT_TRUE(kobold->aiDoAI());
        // From (2, 1) only the squares of column 3 lie two steps from the avatar on (1, 1). A
        // kobold that merely sidled to (1, 2) or (2, 2) would still be at 1 and fail.
        EXPECT_EQ(stepsBetween(kobold, avatar), c.struck ? 1 : 2);
        EXPECT_EQ(count("kobold punches you."), c.struck ? 1 : 0);
    }
}

TEST_F(AiTest, AKoboldInLineAndInRangeShootsAndOneOutOfLineDoesNot)
{
    const struct {
        const char *name;
        int x, y;
        bool shoots;
    } cases[] = {{"in line", 5, 1, true}, {"out of line", 5, 2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SEEN_ROOM world({".......", ".......", "......."}, 1, 1, ROOMTYPE_DEPTH2);
        MOB *kobold = world.place(MOB_KOBOLD, c.x, c.y);
        messages.clear();
        EXPECT_TRUE(kobold->aiDoAI());
        EXPECT_EQ(messages.text().find("kobold shoot") != std::string::npos, c.shoots);
        // Shooting uses the move, so the kobold in line stays on its square. The other, four
        // columns and one row off, must have stepped instead.
        EXPECT_EQ(kobold->getPos() == world.room->buildPos(c.x, c.y), c.shoots);
    }
}

TEST_F(AiTest, ABatComingHeadOnApproachesDiagonally)
{
    const struct {
        const char *name;
        int batX, batY;
    } cases[] = {{"from the east", 6, 3}, {"from the south", 3, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SEEN_ROOM world(std::vector<std::string>(7, "......."), 3, 3);
        MOB *avatar = world.avatar;
        MOB *bat = world.place(MOB_BAT, c.batX, c.batY);
        int dx, dy;
        // The direction is taken before the turn, since the bat's own step changes it.
        bat->getPos().dirTo(avatar->getPos(), dx, dy);
        POS before = bat->getPos();
        EXPECT_TRUE(bat->aiDoAI());
        int sx = bat->getPos().x() - before.x(), sy = bat->getPos().y() - before.y();
        // One of the two steps at 45 degrees to the line to the avatar.
        EXPECT_EQ(std::abs(sx - dx) + std::abs(sy - dy), 1);
        // This rules out a bat that stood still, which would pass the check above. From the east
        // the direction is (-1, 0): no step differs from it by 1, just as (-1, 1) does, but leaves
        // the distance at 3.
        EXPECT_EQ(stepsBetween(bat, avatar), 2);
    }
}

TEST_F(AiTest, AVillagerNeverAttacksAFriendlyAvatarAndChargesOnceEnraged)
{
    ROOM *r = room({"#####", "#...#", "#...#", "#...#", "#####"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    MOB *smith = place(MOB_SMITH, r, 3, 3);
    int hp = avatar->getHP();
    for (int turn = 0; turn < 100; turn++)
        smith->aiDoAI();
    // Hit points alone would not show a blow that missed, so the messages are checked as well.
    EXPECT_EQ(avatar->getHP(), hp);
    EXPECT_EQ(count("smith clubs you."), 0);
    EXPECT_EQ(count("smith misses you."), 0);

    smith->giftItem(ITEM_ENRAGED);
    // The open floor is three by three, so the two are at most two steps apart, and four turns are
    // enough to close in and strike at least once.
    for (int turn = 0; turn < 4; turn++)
        EXPECT_TRUE(smith->aiDoAI());
    EXPECT_EQ(stepsBetween(smith, avatar), 1);
    EXPECT_GE(count("smith clubs you.") + count("smith misses you."), 1);
}

TEST_F(AiTest, AVillagerMostlyIdlesAndFarFromHomeHeadsBack)
{
    ROOM *r = room(std::vector<std::string>(13, "............."));
    place(MOB_AVATAR, r, 0, 0);
    MOB *farmer = place(MOB_FARMER, r, 4, 4);
    // The first turn records the square the farmer started from as its home, so getHome() is read
    // only after it.
    farmer->aiDoAI();
    POS home = farmer->getHome(), away = r->buildPos(8, 8);
    ASSERT_TRUE(home == r->buildPos(4, 4));
    int idle = 0, nearer = 0, farther = 0;
    for (int trial = 0; trial < 400; trial++) {
        // Each trial starts again from (8, 8), four steps from home, so that the steps do not add
        // up.
        farmer->setPos(away);
        farmer->aiDoAI();
        int d = farmer->getPos().dist(home);
        // Idling, or a sideways step of the odd random walk.
        idle += d == 4;
        nearer += d < 4;
        farther += d > 4;
    }
    // Of 400 trials, between 60 and 80 percent must leave the distance at 4.
    EXPECT_GT(idle, 240);
    EXPECT_LT(idle, 320);
    // Aimless steps would fail this: of the eight squares around (8, 8) only (7, 7) is nearer to
    // (4, 4), two are as far, and five are farther.
    EXPECT_GT(nearer, 2 * farther);
}

TEST_F(AiTest, AYellOfMurderEnragesEveryHearerOnce)
{
    ROOM *west = room({"         ", " ####### ", " #.....# ", " #.....+ ", " #.....# ", " ####### ",
                       "         "});
    ROOM *south =
        room({"       ", " ##+## ", " #...# ", " #...# ", " #...# ", " ##### ", "       "});
    // The two doors are joined so that the yell can be heard in the second room.
    ASSERT_TRUE(ROOM::link(west, 1, south, 2));
    map->setAllFlags(MAPFLAG_FOV, true);
    place(MOB_AVATAR, west, 2, 2);
    MOB *yeller = place(MOB_FARMER, west, 6, 4);
    // One hearer shares the yeller's room and two are past the door, one of them a rat, so neither
    // the room nor being a villager limits who is enraged.
    MOB *hearers[] = {place(MOB_SMITH, west, 4, 4), place(MOB_HEALER, south, 3, 4),
                      place(MOB_RAT, south, 2, 2)};
    EXPECT_TRUE(yeller->actionYell(YELL_MURDERER));
    // Three turns each, so that a hearer answering the same yell again would show as a second
    // message or a higher count.
    for (int turn = 0; turn < 3; turn++)
        for (MOB *hearer : hearers)
            hearer->aiDoAI();
    for (MOB *hearer : hearers) {
        SCOPED_TRACE(hearer->getName());
        ITEM *rage = hearer->lookupItem(ITEM_ENRAGED);
        ASSERT_NE(rage, nullptr);
        EXPECT_EQ(rage->getCount(), 1);
        EXPECT_EQ(count(std::string(hearer->getName()) + " is enraged!"), 1);
    }
    EXPECT_FALSE(yeller->hasItem(ITEM_ENRAGED));
}

TEST_F(AiTest, ACreatureThatLosesSightWalksToTheLastSeenSquareAndForgetsItThere)
{
    ROOM *hall = room({"........"});
    ROOM *elsewhere = room({"."});
    MOB *avatar = place(MOB_AVATAR, hall, 0, 0);
    MOB *spider = place(MOB_SPIDER, hall, 4, 0);
    EXPECT_TRUE(spider->aiDoAI());
    POS lastSeen = avatar->getPos();
    EXPECT_TRUE(spider->getTarget() == lastSeen);

    // With the avatar in another room and no square in view, the spider has only its memory to go
    // by.
    avatar->setPos(elsewhere->buildPos(0, 0));
    map->setAllFlags(MAPFLAG_FOV, false);
    for (int turn = 0; turn < 10 && spider->getTarget().valid(); turn++) {
        SCOPED_TRACE(turn);
        int before = spider->getPos().dist(lastSeen);
        spider->aiDoAI();
        // The distance is checked only while the target is still remembered, as the turn that
        // drops it need not bring a step.
        if (spider->getTarget().valid()) {
            EXPECT_EQ(spider->getPos().dist(lastSeen), before - 1);
        }
    }
    EXPECT_FALSE(spider->getTarget().valid());

    // Standing on the remembered square forgets it at once, whatever the chance.
    spider->setPos(hall->buildPos(3, 0));
    map->setAllFlags(MAPFLAG_FOV, true);
    avatar->setPos(hall->buildPos(1, 0));
    EXPECT_TRUE(spider->aiAcquireAvatar());
    // Noted before the avatar is moved away, because this is the square the spider should
    // remember.
    lastSeen = avatar->getPos();
    avatar->setPos(elsewhere->buildPos(0, 0));
    map->setAllFlags(MAPFLAG_FOV, false);
    spider->setPos(lastSeen);
    EXPECT_FALSE(spider->aiAcquireAvatar());
}

TEST_F(AiTest, AYellAnsweredOnceIsNotAnsweredAgainAndTheEnragedAreNotEnragedTwice)
{
    // Fault: a hearer already enraged was enraged again ("is enraged!" twice), and a rage taken
    // away came back each turn from the same yell.
    ROOM *r = room({"#######", "#.....#", "#.....#", "#######"});
    place(MOB_AVATAR, r, 1, 1);
    MOB *yeller = place(MOB_FARMER, r, 5, 2);
    MOB *angry = place(MOB_SMITH, r, 3, 2);
    MOB *calm = place(MOB_HEALER, r, 4, 1);
    angry->giftItem(ITEM_ENRAGED);
    // Cleared after the gift, so that only messages caused by the yell are counted.
    messages.clear();
    EXPECT_TRUE(yeller->actionYell(YELL_MURDERER));
    angry->aiDoAI();
    calm->aiDoAI();
    EXPECT_EQ(count("smith is enraged!"), 0);
    EXPECT_EQ(angry->lookupItem(ITEM_ENRAGED)->getCount(), 1);
    // Stops the test here if there is no rage, because the lines below use the item.
    ASSERT_TRUE(calm->hasItem(ITEM_ENRAGED));

    ITEM *rage = calm->lookupItem(ITEM_ENRAGED);
    // Removing the item only detaches it from the healer, so the test deletes it.
    calm->removeItem(rage, true);
    delete rage;
    // The healer now carries no rage, so only its record of having answered can keep the old yell
    // from enraging it again.
    for (int turn = 0; turn < 3; turn++)
        calm->aiDoAI();
    EXPECT_FALSE(calm->hasItem(ITEM_ENRAGED));
}

TEST_F(AiTest, ALoneRatThatKnowsNoTargetNeitherFleesNorCharges)
{
    // Fault: a rat fled from an invalid target, in a random direction that ignored what a
    // wanderer refuses (here corpses on every square around it).
    for (long seed = 1; seed <= 16; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        MAP_HOLDER level;
        ROOM *r = drawRoom(*level, {".....", ".....", "....."});
        ROOM *far = drawRoom(*level, {"."});
        level->setAllFlags(MAPFLAG_FOV, true);
        MOB *avatar = placeMob(MOB_AVATAR, far->buildPos(0, 0));
        level->setAvatar(avatar);
        // Only the avatar's own square is taken out of view. The rat's room stays visible, yet the
        // rat has never seen a target.
        far->setFlag(0, 0, MAPFLAG_FOV, false);
        MOB *rat = placeMob(MOB_RAT, r->buildPos(2, 1));
        for (int y = 0; y < 3; y++)
            for (int x = 1; x < 4; x++)
                if (x != 2 || y != 1)
                    ITEM::create(ITEM_CORPSE)->move(r->buildPos(x, y));
        // A count of one makes this the lone rat, the kind that would flee if it knew of a threat.
        glbMobsInFOV[MOB_RAT] = 1;
        // False means that the turn brought no action at all, neither a step nor a blow.
        EXPECT_FALSE(rat->aiDoAI());
        EXPECT_TRUE(rat->getPos() == r->buildPos(2, 1));
    }
}

TEST_F(AiTest, ARangedMonsterBesideTheAvatarStrikesRatherThanShoots)
{
    ROOM *r = room({"#####", "#...#", "#####"});
    place(MOB_AVATAR, r, 1, 1);
    MOB *dragon = place(MOB_DRAGON, r, 2, 1);
    messages.clear();
    // The avatar is on the next square, so no missile may be used; false tells the caller that no
    // ranged attack was made.
    EXPECT_FALSE(dragon->aiRangeAttack(nullptr));
    EXPECT_EQ(count("dragon freezes you."), 0);
}

TEST_F(AiTest, AFlankerKeepsOutOfTheLineOfAnArmedAvatar)
{
    // The bat's two side steps are walled; the straight one lies on the avatar's diagonal.
    for (bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "unarmed");
        SEEN_ROOM world({"#######", "#.....#", "#.....#", "#.....#", "#....##", "#...#.#",
                         "#.....#", "#######"},
                        1, 1);
        if (armed) {
            ITEM *bow = ITEM::create(ITEM_LONG_BOW);
            // Set outright, so that the case does not depend on the state in which the bow is
            // created.
            bow->setBroken(false);
            world.avatar->addItem(bow);
        }
        MOB *bat = world.place(MOB_BAT, 5, 5);
        EXPECT_TRUE(bat->aiFlankTo(world.avatar->getPos()));
        // From (5, 5) the straight step is (4, 4), on the diagonal through (1, 1), and its side
        // steps (4, 5) and (5, 4) are wall. The armed case must turn a right angle to (4, 6),
        // three columns and five rows from the avatar and so on none of its lines.
        EXPECT_TRUE(bat->getPos() == world.room->buildPos(4, armed ? 6 : 4));
    }
}

TEST_F(AiTest, ARangedCowardWithinItsRangeButOutOfLineWandersRatherThanCloses)
{
    int farther = 0;
    for (long seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        rand_setseed(seed);
        // Five squares off, not on a line of fire: in range, so it does not charge.
        SEEN_ROOM world({"...........", "...........", "...........", "...........", "...........",
                         "...........", "..........."},
                        0, 0, ROOMTYPE_DEPTH3);
        MOB *kobold = world.place(MOB_KOBOLD, 5, 3);
        ASSERT_EQ(stepsBetween(kobold, world.avatar), 5);
        (void)kobold->aiDoAI();
        EXPECT_GE(stepsBetween(kobold, world.avatar), 4);
        // A charging kobold would never end up at 6, so a single such step among the twenty seeds
        // is enough to show wandering.
        farther += stepsBetween(kobold, world.avatar) > 5;
    }
    EXPECT_GT(farther, 0);
}
