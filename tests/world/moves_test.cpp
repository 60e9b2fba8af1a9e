// Simultaneous moves: chains, rings, shoves and the passes of a turn.
#include "moves_fixture.h"

#include "engine/speed.h"
#include "world/room.h"

namespace
{
// The floor covers x 1 to 5 and y 1 to 3; everything around it is wall. Positions in the tests
// below count from the top left corner, with y growing downwards.
const std::vector<std::string> HALL = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
}

TEST_F(MovesTest, ALineOfThreeAdvancesFrontFirst)
{
    ROOM *r = room(HALL);
    MOB *back = place(MOB_RAT, r, 1, 2);
    MOB *middle = place(MOB_RAT, r, 2, 2);
    MOB *front = place(MOB_RAT, r, 3, 2);
    // Queued back to front: only resolving the front first lets the others follow.
    PTRLIST<MOBDELAY> moves;
    moves.append(step(back, 1, 0));
    moves.append(step(middle, 1, 0));
    moves.append(step(front, 1, 0));
    mapReduceList(everyone(), moves);
    // A move that succeeds is taken off the list, so an empty list means that all three went
    // through. Resolved in queue order, the rat at the back would find (2, 2) still taken.
    EXPECT_EQ(moves.entries(), 0);
    EXPECT_TRUE(at(back, r, 2, 2));
    EXPECT_TRUE(at(middle, r, 3, 2));
    EXPECT_TRUE(at(front, r, 4, 2));
}

TEST_F(MovesTest, RingsRotateEvenWithNoFreeSquare)
{
    // The square a creature starts on, the step it asks for and the square it must end on.
    struct Member {
        int x, y, dx, dy, wantX, wantY;
    };
    struct RingCase {
        const char *name;
        std::vector<Member> members;
    };
    // In the last case the rat at (1, 3) wants (2, 3), but the swap refills that square as it
    // empties it. The rat therefore stays put and its move remains on the list.
    const RingCase cases[] = {
        {"two swap", {{2, 2, 1, 0, 3, 2}, {3, 2, -1, 0, 2, 2}}},
        {"four in a square go clockwise",
         {{2, 1, 1, 0, 3, 1}, {3, 1, 0, 1, 3, 2}, {3, 2, -1, 0, 2, 2}, {2, 2, 0, -1, 2, 1}}},
        {"one queued behind a swap is left waiting",
         {{1, 3, 1, 0, 1, 3}, {2, 3, 1, 0, 3, 3}, {3, 3, -1, 0, 2, 3}}},
    };
    for (const RingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A map of its own for each case, so that creatures of an earlier ring cannot stand in the
        // way.
        MAP_HOLDER own;
        ROOM *r = drawRoom(*own, HALL);
        PTRLIST<MOB *> all;
        PTRLIST<MOBDELAY> moves;
        for (const Member &m : c.members) {
            MOB *mob = MOB::create(MOB_RAT);
            mob->setPos(r->buildPos(m.x, m.y));
            all.append(mob);
            moves.append(step(mob, m.dx, m.dy));
        }
        mapReduceList(all, moves);
        for (int i = 0; i < all.entries(); i++) {
            const Member &m = c.members[size_t(i)];
            EXPECT_TRUE(at(all(i), r, m.wantX, m.wantY)) << "member " << i;
        }
        // Only the name of the third case begins with 'o', and it is the one that leaves a move
        // over. A new or renamed case has to keep to this.
        EXPECT_EQ(moves.entries(), c.name[0] == 'o' ? 1 : 0);
    }
}

TEST_F(MovesTest, ASwapThroughAQuarterTurnPortalExchangesSquaresAndFacings)
{
    ROOM *west = room({"         ", " ####### ", " #.....# ", " #.....+ ", " #.....# ", " ####### ",
                       "         "});
    ROOM *south =
        room({"       ", " ##+## ", " #...# ", " #...# ", " #...# ", " ##### ", "       "});
    // The east side of one room joins the top side of the other, so a step through the portal also
    // turns the walker's frame by a quarter. A plain east to west link would not show a lost
    // facing.
    ASSERT_TRUE(ROOM::link(west, 1, south, 2));
    POS here = west->buildPos(7, 3);
    POS there = here.delta(1, 0);
    ASSERT_EQ(there.roomId(), south->getId());
    ASSERT_TRUE(there.delta(-1, 0) == here);

    MOB *a = place(MOB_RAT, west, 7, 3);
    MOB *b = MOB::create(MOB_RAT);
    // Placed with the position that came through the portal and not with one from buildPos,
    // because it carries the turned angle. Only in that frame does the step (-1, 0) lead back to
    // the first rat.
    b->setPos(there);
    PTRLIST<MOBDELAY> moves;
    moves.append(step(a, 1, 0));
    moves.append(step(b, -1, 0));
    mapReduceList(everyone(), moves);
    EXPECT_TRUE(a->getPos() == there);
    // Each rat must take over the angle along with the square, or its next step would go off in
    // the wrong direction.
    EXPECT_EQ(a->getPos().angle(), there.angle());
    EXPECT_TRUE(b->getPos() == here);
    EXPECT_EQ(b->getPos().angle(), here.angle());
}

TEST_F(MovesTest, ResolutionLeavesNoLinkOrPendingMoveBehind)
{
    ROOM *r = room(HALL);
    MOB *avatar = place(MOB_AVATAR, r, 5, 2);
    // One waits on a creature that stands still, one on the avatar: both fail.
    MOB *stander = place(MOB_RAT, r, 2, 2);
    MOB *waiter = place(MOB_RAT, r, 1, 2);
    MOB *friendOfAvatar = place(MOB_FARMER, r, 4, 2);
    PTRLIST<MOBDELAY> moves;
    moves.append(step(waiter, 1, 0));
    moves.append(step(friendOfAvatar, 1, 0));
    mapReduceList(everyone(), moves);
    // Failed moves stay on the list for the caller, which can tell from them that these creatures
    // have not moved yet.
    EXPECT_EQ(moves.entries(), 2);
    // The avatar is checked as well, although everyone() leaves it out: a creature that walks into
    // it can still link to it.
    for (MOB *mob : {avatar, stander, waiter, friendOfAvatar}) {
        EXPECT_EQ(mob->getCollisionTarget(), nullptr);
        EXPECT_EQ(mob->getCollisionSources().entries(), 0);
        EXPECT_FALSE(mob->hasDelayedMove());
        // An index of -1 means that no move is pending.
        EXPECT_EQ(mob->getDelayedMoveIndex(), -1);
    }
    // The avatar is never shoved by a friend walking into it.
    EXPECT_TRUE(at(avatar, r, 5, 2));
    EXPECT_FALSE(avatar->skipsNextTurn());
}

TEST_F(MovesTest, FindCycleFindsOnlyRingsAhead)
{
    ROOM *r = room(HALL);
    MOB *m[5];
    for (int i = 0; i < 5; i++)
        m[i] = place(MOB_RAT, r, 1 + i, 1);
    // m0 -> m1 -> m2 -> m3 -> m4 -> m2: a tail of two into a ring of three.
    m[0]->setCollisionTarget(m[1]);
    m[1]->setCollisionTarget(m[2]);
    m[2]->setCollisionTarget(m[3]);
    m[3]->setCollisionTarget(m[4]);
    m[4]->setCollisionTarget(m[2]);
    MOB *found = mapFindCycle(m[0]);
    // Which member of the ring is returned is left open, but it must not be m0 or m1: they lead
    // into the ring without being part of it, and rotating from them would move the wrong
    // creatures.
    EXPECT_TRUE(found == m[2] || found == m[3] || found == m[4]);
    // Without its last link the chain ends in null, so the search has to stop there and report no
    // ring. A creature with no target at all gives the same result.
    m[4]->setCollisionTarget(nullptr);
    EXPECT_EQ(mapFindCycle(m[0]), nullptr);
    EXPECT_EQ(mapFindCycle(m[4]), nullptr);
    // A creature that targets itself counts as a ring of one.
    m[4]->setCollisionTarget(m[4]);
    EXPECT_EQ(mapFindCycle(m[4]), m[4]);
    // The links were set by hand and no resolution runs here to remove them.
    for (MOB *mob : m)
        mob->clearCollision();
}

TEST_F(MovesTest, AShoveNextToTheAvatarMovesTheVillagerAsideAndCostsItATurn)
{
    ROOM *r = room(HALL);
    place(MOB_AVATAR, r, 1, 1);
    MOB *rat = place(MOB_RAT, r, 1, 2);
    MOB *villager = place(MOB_FARMER, r, 2, 2);
    SCRIPTED_TURN turn;
    turn.plan(rat, {{1, 0}});
    map->doMoveNPC(turn);
    EXPECT_TRUE(at(rat, r, 2, 2));
    // The shove may send the villager straight on or slantwise, so (3, 1), (3, 2) and (3, 3) all
    // pass. Row 4 is wall.
    EXPECT_EQ(villager->getPos().x(), 3);
    EXPECT_NE(villager->getPos().y(), 4);
    EXPECT_FALSE(rat->skipsNextTurn());
    // The rat reaches its square through the shove while its queued move is resolved, not by
    // acting a second time.
    EXPECT_EQ(turn.acts(rat), 1);

    // In the ordinary phase only the shove takes the villager's turn, and only one.
    spd_init();
    // The first call spends the skipped turn that the shove left behind, so the second finds
    // nothing to force.
    EXPECT_TRUE(villager->aiForcedAction());
    EXPECT_FALSE(villager->aiForcedAction());
    EXPECT_FALSE(rat->aiForcedAction());
}

TEST_F(MovesTest, ShovesFollowTheLineAndKeepOffSquaresTheShovedCannotTake)
{
    struct ShoveCase {
        const char *name;
        std::vector<std::string> rows;
        bool pushed;
    };
    // The rat at (1, 2) pushes east into the first villager, the avatar above it.
    const ShoveCase cases[] = {
        {"a line of two moves on into the free square",
         {"######", "#@##.#", "#rVV.#", "######"},
         true},
        {"the line ends at a wall on all three sides", {"####", "#@.#", "#rV#", "####"}, false},
        {"a villager that can go nowhere stops the chain",
         {"#####", "#@###", "#rVV#", "#####"},
         false},
    };
    for (const ShoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER own;
        // The room is drawn from walls and floor alone; the letters are read from the original
        // rows afterwards to place the creatures.
        std::vector<std::string> plain = c.rows;
        for (std::string &row : plain)
            for (char &ch : row)
                if (ch != '#')
                    ch = '.';
        ROOM *r = drawRoom(*own, plain);
        MOB *rat = nullptr;
        PTRLIST<MOB *> villagers;
        for (int y = 0; y < int(c.rows.size()); y++) {
            for (int x = 0; x < int(c.rows[0].size()); x++) {
                char ch = c.rows[size_t(y)][size_t(x)];
                // Walls and floor also come out as a farmer here, which does no harm because the
                // check below skips them before anything is created.
                MOB_NAMES kind = ch == '@' ? MOB_AVATAR : ch == 'r' ? MOB_RAT : MOB_FARMER;
                if (ch != '@' && ch != 'r' && ch != 'V')
                    continue;
                MOB *mob = MOB::create(kind);
                mob->setPos(r->buildPos(x, y));
                if (kind == MOB_AVATAR)
                    own->setAvatar(mob);
                else if (kind == MOB_RAT)
                    rat = mob;
                else
                    villagers.append(mob);
            }
        }
        // A push is all or nothing. Either the rat advances and each villager in the line loses a
        // turn, or nobody moves and no turn is lost.
        EXPECT_EQ(mapPushMob(rat, 1, 0), c.pushed);
        EXPECT_EQ(at(rat, r, 2, 2), c.pushed);
        for (int i = 0; i < villagers.entries(); i++) {
            EXPECT_EQ(villagers(i)->skipsNextTurn(), c.pushed);
            EXPECT_TRUE(villagers(i)->canMove(villagers(i)->getPos(), false));
        }
    }
}

TEST_F(MovesTest, ShovingNeedsTheAvatarBesideAndASquareThePusherMayTake)
{
    ROOM *r = room(HALL);
    MOB *avatar = place(MOB_AVATAR, r, 5, 3);
    MOB *rat = place(MOB_RAT, r, 1, 2);
    MOB *villager = place(MOB_FARMER, r, 2, 2);
    EXPECT_FALSE(mapPushMob(rat, 1, 0)) << "the avatar is not beside the rat";
    // A step of (0, 0) points at the pusher's own square and is refused.
    EXPECT_FALSE(mapPushMob(rat, 0, 0));
    // Now the avatar stands directly above the rat, so the next refusal is due to the target being
    // the avatar and not to its distance.
    avatar->setPos(r->buildPos(1, 1));
    EXPECT_FALSE(mapPushMob(rat, 0, -1)) << "the avatar itself is never shoved";
    EXPECT_TRUE(at(avatar, r, 1, 1));
    EXPECT_TRUE(at(villager, r, 2, 2));
    EXPECT_FALSE(villager->skipsNextTurn());

    // A monster may shove a villager but never into the village.
    MAP_HOLDER own;
    // The positions match those of the shove that succeeds in the hall, with (3, 2) free behind
    // the villager. Only the room type differs, so the refusal comes from the rat not being
    // allowed onto a village square.
    ROOM *village = drawRoom(*own, HALL, ROOMTYPE_VILLAGE);
    MOB *guest = MOB::create(MOB_RAT);
    guest->setPos(village->buildPos(1, 2));
    MOB *host = MOB::create(MOB_FARMER);
    host->setPos(village->buildPos(2, 2));
    MOB *player = MOB::create(MOB_AVATAR);
    player->setPos(village->buildPos(1, 1));
    own->setAvatar(player);
    EXPECT_FALSE(mapPushMob(guest, 1, 0));
    EXPECT_TRUE(at(host, village, 2, 2));
}

TEST_F(MovesTest, AShoveChainThatLoopsOntoThePusherFails)
{
    // The east wall leads back into the west end of the same row.
    ROOM *r = room({"####", "#..#", "####"});
    // Going east from (2, 1) arrives at (1, 1), so the line to be shoved runs from the rat to the
    // other one and back to the rat. Following it without noticing the pusher would never end.
    ASSERT_TRUE(ROOM::buildPortal(r->buildPos(2, 1), 1, r->buildPos(1, 1), 3, true));
    ASSERT_TRUE(r->buildPos(2, 1).delta(1, 0) == r->buildPos(1, 1));
    MOB *rat = place(MOB_RAT, r, 1, 1);
    MOB *other = place(MOB_RAT, r, 2, 1);
    // Repeated because the push has a random part: no choice it makes may succeed.
    for (int i = 0; i < 10; i++)
        EXPECT_FALSE(mapRandomPushMob(rat, 1, 0));
    EXPECT_TRUE(at(rat, r, 1, 1));
    EXPECT_TRUE(at(other, r, 2, 1));
    EXPECT_FALSE(other->skipsNextTurn());
}

TEST_F(MovesTest, ABlockedCreatureChoosesAgain)
{
    ROOM *r = room(HALL);
    MOB *rat = place(MOB_RAT, r, 1, 2);
    MOB *villager = place(MOB_FARMER, r, 2, 2);
    SCRIPTED_TURN turn;
    // With no avatar on the map the rat cannot shove the villager, so its first step is queued and
    // fails. It then acts again within the same turn and takes the second step, down to (1, 3).
    turn.plan(rat, {{1, 0}, {0, 1}});
    map->doMoveNPC(turn);
    EXPECT_TRUE(at(rat, r, 1, 3));
    EXPECT_TRUE(at(villager, r, 2, 2));
    EXPECT_FALSE(villager->skipsNextTurn());
    // Both letters are capitals: the blocked step counted as a used turn when it was queued, and
    // delays were still allowed at the second.
    EXPECT_EQ(turn.results(rat), "TT");
}

TEST_F(MovesTest, APassThatMakesNoProgressEndsWithDelaysRefused)
{
    ROOM *r = room(HALL);
    MOB *first = place(MOB_RAT, r, 1, 1);
    MOB *second = place(MOB_RAT, r, 1, 3);
    place(MOB_FARMER, r, 2, 1);
    place(MOB_FARMER, r, 2, 3);
    SCRIPTED_TURN turn;
    // Four steps are planned but three are used, so one pass too many would show up as a fourth
    // letter.
    for (MOB *mob : {first, second})
        turn.plan(mob, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
    map->doMoveNPC(turn);
    // Queued, queued as many again after the first pass, then refused once delays are off.
    EXPECT_EQ(turn.results(first), "TTf");
    EXPECT_EQ(turn.results(second), "TTf");
    EXPECT_TRUE(at(first, r, 1, 1));
    EXPECT_TRUE(at(second, r, 1, 3));
    EXPECT_FALSE(map->allowsDelay());
}
