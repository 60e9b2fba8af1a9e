// Walking: waiting, being blocked and sliding past corners, portals, chat, traps, searching,
// room books, breeding and the collision links.
#include "walk_fixture.h"

#include "engine/engine.h"
#include "fixtures/room_fixture.h"
#include "world/game_state.h"

#include <memory>

// Drives single creatures through their action methods in small drawn rooms and checks whether the
// action used the turn, which is its return value, where the creature then stands, and what was
// said or posted. Many tests use the fixture's shared map; those that need a map of their own make
// a MAP_HOLDER and register its avatar by hand. Steps that hang on chance are repeated many times.
// The move counter, the found books and the engine pointer are globals, so some tests push
// glbGameMoves ahead or clear glbEngine at the end.
TEST_F(WalkTest, BumpingInPlaceUsesTheTurnAndChangesNothing)
{
    ROOM *r = room({"...", "...", "..."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    messages.clear();
    EXPECT_TRUE(avatar->actionBump(0, 0));
    EXPECT_TRUE(avatar->getPos() == r->buildPos(1, 1));
    EXPECT_EQ(messages.text(), "");
}

namespace
{
// One drawn room with the avatar at (1, 1), the step tried, whether it should use the turn, and
// the square it should end on. A refused step wants (1, 1) again.
struct BlockCase {
    const char *name;
    std::vector<std::string> rows;
    int dx, dy;
    bool used;
    int wantX, wantY;
};
} // namespace

TEST_F(WalkTest, TheAvatarSlidesPastCornersAndIsBlockedWithoutUsingATurn)
{
    // In the second case the way right is wall but the square above it is free, so a straight step
    // ends at (2, 0). In the third the diagonal to (2, 0) is wall and so is the right side, which
    // leaves (1, 0).
    const BlockCase cases[] = {
        {"a wall ahead and beside", {"###", "#.#", "###"}, 1, 0, false, 1, 1},
        {"a wall ahead, a free diagonal", {"##.", "#.#", "###"}, 1, 0, true, 2, 0},
        {"a diagonal into a corner slides along the free side",
         {"#.#", "#.#", "###"},
         1,
         -1,
         true,
         1,
         0},
        {"a diagonal blocked both ways", {"###", "#.#", "###"}, -1, 1, false, 1, 1},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A map for each case, released at the end of the round; as the avatar is made by hand, it
        // must also be registered with setAvatar.
        MAP_HOLDER own;
        ROOM *r = drawRoom(*own, c.rows);
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(r->buildPos(1, 1));
        own->setAvatar(avatar);
        messages.clear();
        EXPECT_EQ(avatar->actionBump(c.dx, c.dy), c.used);
        EXPECT_EQ(avatar->getPos().x(), c.wantX);
        EXPECT_EQ(avatar->getPos().y(), c.wantY);
        EXPECT_EQ(messages.text().find("You are blocked by a wall.") != std::string::npos, !c.used);
    }
}

TEST_F(WalkTest, OnlyVillagersAndTheAvatarEnterTheVillage)
{
    ROOM *village = room({"..."}, ROOMTYPE_VILLAGE);
    MOB *rat = place(MOB_RAT, village, 0, 0);
    MOB *smith = place(MOB_SMITH, village, 2, 0);
    EXPECT_FALSE(rat->canMoveDir(1, 0, true));
    EXPECT_TRUE(smith->canMoveDir(-1, 0, true));
    // Two squares west stands the rat: with the last argument true a creature blocks the way, with
    // false it does not.
    EXPECT_FALSE(smith->canMoveDir(-2, 0, true));
    EXPECT_TRUE(smith->canMoveDir(-2, 0, false));
    // A monster refused a step is silent unless seen; nothing moves.
    EXPECT_FALSE(rat->actionWalk(1, 0));
    EXPECT_TRUE(rat->getPos() == village->buildPos(0, 0));
}

TEST_F(WalkTest, WalkingThroughAQuarterTurnPortalTurnsTheWay)
{
    ROOM *west = room({"         ", " ####### ", " #.....# ", " #.....+ ", " #.....# ", " ####### ",
                       "         "});
    ROOM *south =
        room({"       ", " ##+## ", " #...# ", " #...# ", " #...# ", " ##### ", "       "});
    // The right-hand door of one room meets the top door of the other, so going through turns the
    // walker by a quarter.
    ASSERT_TRUE(ROOM::link(west, 1, south, 2));
    MOB *avatar = place(MOB_AVATAR, west, 5, 3);
    // The door square itself is still the west room.
    for (int x = 6; x <= 7; x++) {
        EXPECT_TRUE(avatar->actionBump(1, 0));
        EXPECT_TRUE(avatar->getPos() == west->buildPos(x, 3));
    }
    EXPECT_TRUE(avatar->actionBump(1, 0));
    ASSERT_EQ(avatar->getPos().roomId(), south->getId());
    // The turn is kept in the position as an angle, and steps are turned by it: the bump (1, 0)
    // below becomes +1 in y.
    EXPECT_EQ(avatar->getPos().angle(), 1);
    const int y = avatar->getPos().y();
    const int x = avatar->getPos().x();
    // East, as the avatar now sees it, is south in this room.
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_EQ(avatar->getPos().x(), x);
    EXPECT_EQ(avatar->getPos().y(), y + 1);
    // Turning on the spot uses no turn and leaves the square unchanged.
    EXPECT_EQ(avatar->actionRotate(1), false);
    EXPECT_EQ(avatar->getPos().y(), y + 1);
}

TEST_F(WalkTest, TheAvatarChatsWithVillagersAndShopkeepersOpenTheirShops)
{
    ROOM *r = room({".....", "....."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    MOB *smith = place(MOB_SMITH, r, 2, 0);
    MOB *farmer = place(MOB_FARMER, r, 0, 0);
    auto engine = std::make_unique<ENGINE>(nullptr);
    awaitIdleEngine(*engine);
    glbEngine = engine.get();

    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_TRUE(avatar->actionBump(-1, 0));
    EXPECT_EQ(count("You chat with a smith."), 1);
    EXPECT_EQ(count("You chat with a farmer."), 1);
    EXPECT_EQ(smith->getHP(), glb_mobdefs[MOB_SMITH].maxhp);
    // Of the two, the smith keeps a shop, so one shopper is queued and the next request finds
    // none; the farmer answers with a speech event instead.
    EXPECT_EQ(engine->getNextShopper(), MOB_SMITH);
    EXPECT_EQ(engine->getNextShopper(), MOB_NONE);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].mobuid, farmer->getUID());
    EXPECT_STREQ(events.events[0].text, "Cannot chat long: Work to be done!");
    EXPECT_TRUE(avatar->getPos() == r->buildPos(1, 0));

    EXPECT_FALSE(avatar->actionChat(0, 1));
    EXPECT_EQ(count("You talk to yourself!"), 1);
    // The engine is a local here and dies with the test, so the global pointer may not keep its
    // address.
    glbEngine = nullptr;
}

TEST_F(WalkTest, TheAvatarAttacksAMonsterInItsWay)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *yeti = place(MOB_YETI, r, 1, 0);
    // Each blow may hit or miss, hence the sum of the two messages; the health check needs one of
    // the three to land.
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_LT(yeti->getHP(), glb_mobdefs[MOB_YETI].maxhp);
    EXPECT_EQ(count("You hit a yeti.") + count("You miss a yeti."), 3);
    EXPECT_TRUE(avatar->getPos() == r->buildPos(0, 0));
    // A blow at nothing is no turn.
    EXPECT_FALSE(avatar->actionMelee(0, 1));
    EXPECT_EQ(count("You swing at empty air!"), 1);
}

TEST_F(WalkTest, ATrapFiresOnceAndASearchDisarmsAnother)
{
    ROOM *r = room({".....", "....."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    // Invulnerability takes the trap's harm out of the test, which is about the trap going off
    // once.
    avatar->addItem(ITEM::create(ITEM_INVULNERABLE));
    r->setFlag(1, 0, MAPFLAG_TRAP, true);
    r->setFlag(4, 1, MAPFLAG_TRAP, true);
    r->setTile(4, 0, TILE_SECRETDOOR);

    // Onto the trap, back, and onto it again: the first entry clears the flag, so the second stays
    // silent. Two more steps reach (3, 0), next to both the secret door at (4, 0) and the trap at
    // (4, 1).
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_FALSE(r->getFlag(1, 0) & MAPFLAG_TRAP);
    EXPECT_TRUE(avatar->actionBump(-1, 0));
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_EQ(count("You set off "), 1);

    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_TRUE(avatar->actionSearch(false));
    EXPECT_EQ(avatar->getSearchPower(), 1);
    EXPECT_FALSE(r->getFlag(4, 1) & MAPFLAG_TRAP);
    EXPECT_EQ(r->getTile(4, 0), TILE_DOOR);
    EXPECT_EQ(count("You search."), 1);
    EXPECT_EQ(count(" and disarm it."), 1);
    EXPECT_EQ(count("You reveal a secret door."), 1);
    // Searching twice finds nothing more.
    EXPECT_TRUE(avatar->actionSearch(false));
    EXPECT_EQ(count(" and disarm it."), 1);
}

TEST_F(WalkTest, TheBookOfARoomTypeIsFoundAtMostOnce)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    const ITEM_NAMES book = glb_roomtypedefs[ROOMTYPE_DEPTH1].lootitem;
    ASSERT_NE(book, ITEM_NONE);
    // The first step in a new room type marks it as discovered; the book is left to a later step.
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_TRUE(glbRoomDiscovered[ROOMTYPE_DEPTH1]);
    EXPECT_FALSE(avatar->hasItem(book));
    // Paces between x = 1 and x = 2, because no single step is sure to find the book; 1000 of them
    // also give a second copy ample chance to turn up.
    for (int i = 0; i < 1000; i++)
        (void)avatar->actionBump(i % 2 ? 1 : -1, 0);
    EXPECT_TRUE(glbRoomLooted[ROOMTYPE_DEPTH1]);
    int books = 0;
    for (int i = 0; i < avatar->inventory().entries(); i++)
        books += avatar->inventory()(i)->getDefinition() == book;
    EXPECT_EQ(books, 1);
    EXPECT_EQ(count("You pick up "), 1);
}

TEST_F(WalkTest, NoBookWhileOneIsCarried)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    const ITEM_NAMES book = glb_roomtypedefs[ROOMTYPE_DEPTH1].lootitem;
    avatar->addItem(ITEM::create(book));
    for (int i = 0; i < 1000; i++)
        (void)avatar->actionBump(i % 2 ? -1 : 1, 0);
    // A carried copy stops the find itself, so the room type is not marked as looted either.
    EXPECT_FALSE(glbRoomLooted[ROOMTYPE_DEPTH1]);
    EXPECT_EQ(count("You pick up "), 0);
}

TEST_F(WalkTest, TheAvatarPicksUpWhatItStepsOnButNotCorpses)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    ITEM *corpse = ITEM::create(ITEM_CORPSE);
    corpse->move(r->buildPos(1, 0));
    ITEM *sword = ITEM::create(ITEM_LONG_SWORD);
    // Set outright, so that the expected name "a long sword" does not depend on the state create
    // gave it.
    sword->setBroken(false);
    sword->move(r->buildPos(2, 0));
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_EQ(r->getItem(1, 0), corpse);
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_EQ(r->getItem(2, 0), nullptr);
    EXPECT_TRUE(avatar->hasItem(ITEM_LONG_SWORD));
    EXPECT_EQ(count("You see a long sword."), 1);
    EXPECT_EQ(count("You pick up a long sword."), 1);
}

TEST_F(WalkTest, BreedersDivideInTheDeepRoomsUpToTheirLimit)
{
    ROOM *deep = room({"..........", ".........."}, ROOMTYPE_DEPTH3);
    place(MOB_AVATAR, deep, 0, 1);
    MOB *slime = place(MOB_SLIME, deep, 1, 0);
    // Far ahead, so that the pause since any earlier division is over.
    glbGameMoves = 100000;
    // The slime walks right to x = 8 and then paces between 7 and 8, with a chance to divide along
    // the way until a second slime appears.
    for (int i = 0; i < 200 && map->getMobKindCount(MOB_SLIME) == 1; i++)
        (void)slime->actionWalk(slime->getPos().x() < 8 ? 1 : -1, 0);
    EXPECT_EQ(map->getMobKindCount(MOB_SLIME), 2);
    EXPECT_EQ(count("A slime divides!"), 1);

    // Past fifty of its kind, never.
    ROOM *crowd =
        room({"........................................................"}, ROOMTYPE_DEPTH3);
    // Two slimes exist already, so 49 are added and the count reaches 51. The move counter jumps
    // again afterwards, so that the limit, and not the pause, is what prevents a division.
    for (int x = 0; map->getMobKindCount(MOB_SLIME) <= 50; x++)
        place(MOB_SLIME, crowd, x, 0);
    glbGameMoves = 200000;
    for (int i = 0; i < 200; i++)
        (void)slime->actionWalk(slime->getPos().x() < 8 ? 1 : -1, 0);
    EXPECT_EQ(map->getMobKindCount(MOB_SLIME), 51);
}

TEST_F(WalkTest, CollisionLinksPointOneWayAndClearTogether)
{
    ROOM *r = room({"...."});
    MOB *a = place(MOB_RAT, r, 0, 0);
    MOB *b = place(MOB_RAT, r, 1, 0);
    MOB *c = place(MOB_RAT, r, 2, 0);
    a->setCollisionTarget(c);
    b->setCollisionTarget(c);
    // Naming the same target twice must not enter the source twice: two sources, not three.
    b->setCollisionTarget(c);
    EXPECT_EQ(a->getCollisionTarget(), c);
    EXPECT_EQ(c->getCollisionSources().entries(), 2);
    // Forgetting the target leaves the target's list to the move resolution.
    a->setCollisionTarget(nullptr);
    EXPECT_EQ(a->getCollisionTarget(), nullptr);
    EXPECT_EQ(c->getCollisionSources().entries(), 2);
    c->clearCollision();
    EXPECT_EQ(c->getCollisionSources().entries(), 0);
}

TEST_F(WalkTest, AStepIntoAFriendIsRefusedOutsideTheSimultaneousMoves)
{
    ROOM *r = room({"...."});
    place(MOB_AVATAR, r, 3, 0);
    MOB *a = place(MOB_RAT, r, 0, 0);
    place(MOB_RAT, r, 1, 0);
    EXPECT_FALSE(a->actionWalk(1, 0));
    EXPECT_TRUE(a->getPos() == r->buildPos(0, 0));
}

TEST_F(WalkTest, WhileMeditatingTheViewpointWalksAndTheBodyStays)
{
    ROOM *r = room({"#####", "#...#", "#####"});
    MOB *avatar = place(MOB_AVATAR, r, 1, 1);
    place(MOB_RAT, r, 2, 1);
    // meditateMove sets the viewpoint directly, without the tranquil place that actionMeditate
    // asks for.
    avatar->meditateMove(avatar->getPos());
    // Creatures are no obstacle to the viewpoint; walls are.
    EXPECT_TRUE(avatar->actionBump(1, 0));
    EXPECT_TRUE(avatar->getMeditatePos() == r->buildPos(2, 1));
    EXPECT_TRUE(avatar->getPos() == r->buildPos(1, 1));
    EXPECT_FALSE(avatar->actionBump(0, 1));
    EXPECT_TRUE(avatar->getMeditatePos() == r->buildPos(2, 1));
}

TEST_F(WalkTest, OnlyTheAvatarSlidesPastCornersAndSetsOffTraps)
{
    MAP_HOLDER own;
    ROOM *r = drawRoom(*own, {"##..", "#...", "####"});
    own->setAvatar(placeMob(MOB_AVATAR, r->buildPos(3, 0)));
    MOB *rat = placeMob(MOB_RAT, r->buildPos(1, 1));
    r->setFlag(2, 1, MAPFLAG_TRAP, true);
    // Above the rat is wall with (2, 0) free beside it, the layout in which the avatar would
    // slide; the rat is refused.
    EXPECT_FALSE(rat->actionWalk(0, -1));
    EXPECT_TRUE(rat->getPos() == r->buildPos(1, 1));
    EXPECT_TRUE(rat->actionWalk(1, 0));
    EXPECT_TRUE(rat->getPos() == r->buildPos(2, 1));
    EXPECT_TRUE(r->getFlag(2, 1) & MAPFLAG_TRAP);
}

TEST_F(WalkTest, AMonsterSteppingIntoAnEnragedVillagerWaitsRatherThanStrikes)
{
    // Only the avatar and those stepping onto it fight by walking; others queue or stand.
    MAP_HOLDER own;
    ROOM *r = drawRoom(*own, {"....."});
    own->setAvatar(placeMob(MOB_AVATAR, r->buildPos(4, 0)));
    MOB *rat = placeMob(MOB_RAT, r->buildPos(0, 0));
    MOB *farmer = placeMob(MOB_FARMER, r->buildPos(1, 0));
    farmer->addItem(ITEM::create(ITEM_ENRAGED));
    const int hp = farmer->getHP();
    // Twenty tries, so that an attack made only now and then would show up as lost health.
    for (int i = 0; i < 20; i++)
        EXPECT_FALSE(rat->actionWalk(1, 0));
    EXPECT_EQ(farmer->getHP(), hp);
    EXPECT_TRUE(rat->getPos() == r->buildPos(0, 0));
}

TEST_F(WalkTest, BreedingWaitsItsPauseAndHappensOnlyDeepAndAwayFromTheVillage)
{
    struct Case {
        const char *name;
        ROOMTYPE_NAMES slimeRoom, avatarRoom;
        int slimes;
        bool divides;
    };
    const Case cases[] = {
        {"deep, the avatar in the dungeon", ROOMTYPE_DEPTH3, ROOMTYPE_DEPTH1, 1, true},
        {"fifty of its kind still divide", ROOMTYPE_DEPTH3, ROOMTYPE_DEPTH1, 50, true},
        {"a shallower room", ROOMTYPE_DEPTH2, ROOMTYPE_DEPTH1, 1, false},
        {"the avatar in the village", ROOMTYPE_DEPTH3, ROOMTYPE_VILLAGE, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER level;
        ROOM *r = drawRoom(*level, {"..........", ".........."}, c.slimeRoom);
        ROOM *home = drawRoom(*level, {"."}, c.avatarRoom);
        ROOM *crowd = drawRoom(*level, {std::string(60, '.')}, ROOMTYPE_DEPTH3);
        level->setAvatar(placeMob(MOB_AVATAR, home->buildPos(0, 0)));
        MOB *slime = placeMob(MOB_SLIME, r->buildPos(1, 0));
        // The slime itself is counted, so 50 means 49 in the crowd. In that case the first
        // division brings 51, over the limit, and no second follows.
        for (int x = 0; level->getMobKindCount(MOB_SLIME) < c.slimes; x++)
            placeMob(MOB_SLIME, crowd->buildPos(x, 0));
        int divisions = 0;
        // Stops at two divisions, each followed by a check of the pause, or gives up after 400
        // rounds.
        for (int i = 0; i < 400 && divisions < 2; i++) {
            glbGameMoves += 1;
            const int before = level->getMobKindCount(MOB_SLIME);
            (void)slime->actionWalk(slime->getPos().x() < 8 ? 1 : -1, 0);
            if (level->getMobKindCount(MOB_SLIME) > before) {
                divisions++;
                // The next division waits more than twelve moves.
                for (int wait = 0; wait < 12; wait++) {
                    glbGameMoves += 1;
                    const int now = level->getMobKindCount(MOB_SLIME);
                    (void)slime->actionWalk(slime->getPos().x() < 8 ? 1 : -1, 0);
                    EXPECT_EQ(level->getMobKindCount(MOB_SLIME), now);
                }
            }
        }
        EXPECT_EQ(divisions > 0, c.divides);
    }
}

TEST_F(WalkTest, ABiteGivesItsConditionOnceWhenItIsSingleAndAgainWhenItStacks)
{
    ROOM *r = room({"...."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    avatar->addItem(ITEM::create(ITEM_INVULNERABLE));
    MOB *spider = place(MOB_SPIDER, r, 0, 0);
    MOB *icebeast = place(MOB_ICEBEAST, r, 2, 0);
    // A sample item is made just to read its starting timer and is freed at the end of the
    // statement.
    const int poisonTurns = std::unique_ptr<ITEM>(ITEM::create(ITEM_POISON))->getTimer();
    const int slowTurns = std::unique_ptr<ITEM>(ITEM::create(ITEM_SLOW))->getTimer();
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(spider->actionMelee(1, 0));
        ASSERT_TRUE(icebeast->actionMelee(-1, 0));
    }
    // No heartbeat is run here, so the timers show the bites alone: three poisonings add up, while
    // a second slowing changes nothing.
    EXPECT_EQ(avatar->lookupItem(ITEM_POISON)->getTimer(), 3 * poisonTurns);
    EXPECT_EQ(avatar->lookupItem(ITEM_SLOW)->getTimer(), slowTurns);
    // A bite that brings a condition is told as a bite even when it deals nothing.
    EXPECT_EQ(count("spider misses you."), 0);
}
