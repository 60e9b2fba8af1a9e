// Explore, travel and rest as the engine carries them out, on levels drawn as strings.
#include "engine/run.h"
#include "engine_fixture.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "ui/msg_recorder.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A level the engine resumes from the save file, as it would a saved game.
class RunTest : public EngineTest
{
  protected:
    // Room 0's east door leads into room 1 through its north wall: a quarter turn.
    void drawTurnedRooms(const std::vector<std::string> &west,
                         const std::vector<std::string> &south)
    {
        westRoom = drawRoom(*level, west);
        southRoom = drawRoom(*level, south);
        ASSERT_TRUE(ROOM::link(westRoom, 1, southRoom, 2));
    }

    MOB *placeAvatar(int room, int x, int y)
    {
        MOB *avatar = placeMob(MOB_AVATAR, level->getRoom(room)->buildPos(x, y));
        level->setAvatar(avatar);
        return avatar;
    }

    // Saves the drawn level where the engine looks, and has the engine resume it.
    void play()
    {
        ASSERT_TRUE(level->save());
        // One seed: the creatures do the same in every run of a test.
        stopEngine();
        engine = std::make_unique<ENGINE>(nullptr, 11);
        engine->setRunPace(0);
        engine->queue(ACTION_RESTART, 1);
        ASSERT_TRUE(engine->awaitRebuild(countFrame));
        ASSERT_TRUE(eventually([&] { return engine->commandsDone() == 1; }));
    }

    // Queues the command and waits until the engine is idle after it.
    void run(ACTION_NAMES action, int dx = 0, int dy = 0, int dz = 0)
    {
        long target = engine->commandsDone() + 1;
        engine->queue(action, dx, dy, dz);
        ASSERT_TRUE(eventually([&] { return engine->commandsDone() >= target; }, 60));
    }

    // Reads the level last published.
    void inspect(const std::function<void(MAP &)> &look)
    {
        MAP *shown = engine->copyMap();
        ASSERT_NE(shown, nullptr);
        look(*shown);
        shown->decRef();
    }

    static int unseenWalkable(const MAP &map)
    {
        int count = 0;
        for (int r = 0; r < map.numRooms(); r++) {
            const ROOM *room = map.getRoom(r);
            for (int y = 0; y < room->getHeight(); y++)
                for (int x = 0; x < room->getWidth(); x++)
                    count += glb_tiledefs[room->getTile(x, y)].walkable &&
                             !(room->getFlag(x, y) & MAPFLAG_SEEN);
        }
        return count;
    }

    MSG_RECORDER said;
    MAP_HOLDER level;
    ROOM *westRoom = nullptr, *southRoom = nullptr;
};

// West: a room with a bend, so that its far end is out of sight from the start.
const std::vector<std::string> BENT_WEST = {
    "             ", " ########### ", " #.........# ", " #########.+ ",
    " #.........# ", " #.######### ", " #.........# ", " #########.# ",
    " #.........# ", " ########### ", "             ",
};
const std::vector<std::string> SMALL_SOUTH = {
    "       ", " ##+## ", " #...# ", " #...# ", " #...# ", " ##### ", "       ",
};

TEST_F(RunTest, ExploreSeesEveryReachableSquareThroughThePortalAndThenSaysSo)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    placeAvatar(0, 2, 2);
    play();
    inspect([](MAP &shown) { EXPECT_GT(unseenWalkable(shown), 0); });
    // A book found on the way is news that stops the walk; the next "o" goes on.
    int unseen = -1;
    for (int presses = 0; presses < 4 && unseen != 0; presses++) {
        run(ACTION_EXPLORE);
        inspect([&](MAP &shown) { unseen = unseenWalkable(shown); });
    }
    EXPECT_EQ(unseen, 0);
    said.clear();
    run(ACTION_EXPLORE);
    EXPECT_NE(said.text().find("Nothing left to explore."), std::string::npos) << said.text();
    // What was seen is never saved, so the explored level is saved and resumed as any other.
    engine->queue(ACTION_SAVE);
    engine->awaitSave(countFrame);
    engine->queue(ACTION_RESTART, 1);
    EXPECT_TRUE(engine->awaitRebuild(countFrame));
}

TEST_F(RunTest, ExploreStopsWhenACreatureComesIntoView)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    placeAvatar(0, 2, 2);
    // Behind the bends: out of sight until the walk turns the second corner, with a row
    // beyond it still unseen then.
    MOB *rat = placeMob(MOB_RAT, westRoom->buildPos(6, 6));
    const int ratId = rat->getUID();
    play();
    bool ratSeen = false;
    int unseen = 0;
    // A book found on the way may stop the walk first.
    for (int presses = 0; presses < 4 && !ratSeen; presses++) {
        run(ACTION_EXPLORE);
        inspect([&](MAP &shown) {
            MOB *found = shown.findMob(ratId);
            ASSERT_NE(found, nullptr);
            ratSeen = found->getPos().flag() & MAPFLAG_SEEN;
            unseen = unseenWalkable(shown);
        });
    }
    EXPECT_TRUE(ratSeen);
    EXPECT_GT(unseen, 0);
    // A foe already in sight is the player's to judge: the next press walks on.
    const int turn = publishedTime();
    run(ACTION_EXPLORE);
    EXPECT_GT(publishedTime(), turn);
}

TEST_F(RunTest, TravelGoesToASeenSquareThroughAQuarterTurnPortal)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    placeAvatar(1, 3, 4);
    play();
    // Unseen yet: the way there is not known.
    const int turn = publishedTime();
    run(ACTION_TRAVEL, 0, 2, 8);
    EXPECT_EQ(publishedTime(), turn);
    for (int presses = 0; presses < 4; presses++)
        run(ACTION_EXPLORE);
    // Far corners of each room, both ways through the portal.
    struct Goal {
        const char *name;
        int room, x, y;
    };
    const Goal goals[] = {{"to the west room's far end", 0, 2, 8},
                          {"back into the south room", 1, 2, 4},
                          {"to the west room's first row", 0, 2, 2}};
    for (const Goal &g : goals) {
        SCOPED_TRACE(g.name);
        run(ACTION_TRAVEL, g.room, g.x, g.y);
        inspect([&](MAP &shown) {
            POS at = shown.getAvatar()->getPos();
            EXPECT_EQ(at.roomId(), g.room);
            EXPECT_EQ(at.x(), g.x);
            EXPECT_EQ(at.y(), g.y);
        });
    }
    // Squares no room holds are refused, not trusted.
    for (const Goal &bad : {Goal{"no such room", 9, 1, 1}, Goal{"outside the room", 0, 1, 400}}) {
        SCOPED_TRACE(bad.name);
        const int before = publishedTime();
        run(ACTION_TRAVEL, bad.room, bad.x, bad.y);
        EXPECT_EQ(publishedTime(), before);
    }
}

TEST_F(RunTest, RestSearchesUntilATimedConditionEndsOrAHundredTurnsPass)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    MOB *avatar = placeAvatar(1, 3, 3);
    ITEM *haste = ITEM::create(ITEM_HASTED);
    haste->setTimer(6);
    avatar->addItem(haste);
    play();
    const int start = publishedTime();
    run(ACTION_REST);
    inspect([](MAP &shown) { EXPECT_FALSE(shown.getAvatar()->hasItem(ITEM_HASTED)); });
    const int afterHaste = publishedTime();
    EXPECT_LT(afterHaste - start, 20);
    run(ACTION_REST);
    EXPECT_GE(publishedTime() - afterHaste, 100);
    EXPECT_NE(said.text().find("You have rested a while."), std::string::npos);
}

TEST_F(RunTest, AnyCommandStopsARun)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    placeAvatar(1, 3, 3);
    play();
    engine->setRunPace(50);
    const int turn = publishedTime();
    engine->queue(ACTION_REST);
    ASSERT_TRUE(eventually([&] { return engine->isRunning(); }));
    engine->queue(ACTION_STOP);
    ASSERT_TRUE(eventually([&] { return !engine->isRunning(); }));
    // Counted as the two commands they are.
    ASSERT_TRUE(eventually([&] { return engine->commandsDone() == 3; }));
    EXPECT_LT(publishedTime() - turn, 60);
}

} // namespace

namespace
{
TEST_F(RunTest, HealthFallingBelowAThirdIsToldOnceAFall)
{
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    MOB *avatar = placeAvatar(1, 3, 3);
    // Just above a third, and poisoned for long enough to fall well below it.
    avatar->gainHP(17 - avatar->getHP());
    ITEM *poison = ITEM::create(ITEM_POISON);
    poison->setTimer(60);
    avatar->addItem(poison);
    play();
    for (int turn = 0; turn < 30; turn++)
        run(ACTION_SEARCH);
    int hp = 0;
    inspect([&](MAP &shown) { hp = shown.getAvatar()->getHP(); });
    ASSERT_LT(hp, 16);
    const std::string text = said.text();
    size_t first = text.find("Your health is low!");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Your health is low!", first + 1), std::string::npos) << text;
}

TEST_F(RunTest, HealthBelowAHalfButNotAThirdIsNotTold)
{
    // Fault: the warning came below a half.
    drawTurnedRooms(BENT_WEST, SMALL_SOUTH);
    MOB *avatar = placeAvatar(1, 3, 3);
    avatar->gainHP(20 - avatar->getHP());
    play();
    run(ACTION_SEARCH);
    run(ACTION_SEARCH);
    EXPECT_EQ(said.text().find("Your health is low!"), std::string::npos) << said.text();
}
} // namespace

namespace
{
TEST_F(RunTest, AFriendInTheWayIsGivenTurnsToMoveAndNeverStruck)
{
    // A keeper standing in the one way on made every press refuse without a turn, so he never
    // moved and the walk never went on.
    westRoom = drawRoom(*level, {"          ", " ######## ", " #......# ", " ######## ", "          "});
    placeAvatar(0, 2, 2);
    MOB *smith = placeMob(MOB_SMITH, westRoom->buildPos(3, 2));
    const int smithId = smith->getUID();
    play();
    const long turn = engine->turnsPlayed();
    run(ACTION_TRAVEL, 0, 7, 2);
    EXPECT_GT(engine->turnsPlayed(), turn) << said.text();
    EXPECT_EQ(said.text().find("There is no way there."), std::string::npos) << said.text();
    inspect([&](MAP &shown) {
        MOB *found = shown.findMob(smithId);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getHP(), found->getDef().maxhp);
        EXPECT_FALSE(found->hasItem(ITEM_ENRAGED));
    });
}
} // namespace

// What stops a run, each against the watch taken as it began. Faults caught: the poisoned
// stopped at every step; a friend or a swallowed foe in view stopped it; an item or a new
// message did not.
TEST(RunStop, ARunStopsForWhatChangedSinceItBeganAndForNothingElse)
{
    struct Case {
        const char *name;
        std::function<void(MOB &)> before, after;
        const char *reason;
    };
    auto poison = [](MOB &avatar) {
        ITEM *poisoned = ITEM::create(ITEM_POISON);
        poisoned->setTimer(20);
        avatar.addItem(poisoned);
    };
    auto nothing = [](MOB &) {};
    const Case cases[] = {
        {"nothing changed", nothing, nothing, nullptr},
        {"hurt", nothing,
         [](MOB &avatar) { avatar.applyDamage(nullptr, 1, ELEMENT_PHYSICAL, ATTACKSTYLE_MELEE); },
         "hurt"},
        {"newly poisoned", nothing, poison, "poisoned"},
        {"poisoned since before", poison, nothing, nullptr},
        {"a rat comes into view", nothing,
         [](MOB &avatar) { placeMob(MOB_RAT, avatar.getPos().delta(4, 0)); }, "a foe comes into sight"},
        {"a friend comes into view", nothing,
         [](MOB &avatar) { placeMob(MOB_FARMER, avatar.getPos().delta(4, 0)); }, nullptr},
        {"a swallowed rat in view", nothing,
         [](MOB &avatar) { placeMob(MOB_RAT, avatar.getPos().delta(4, 0))->setSwallowed(true); },
         nullptr},
        {"an item underfoot", nothing,
         [](MOB &avatar) { ITEM::create(ITEM_GOLD)->move(avatar.getPos()); }, "an item"},
        {"a notable message", nothing, [](MOB &) { msg_report("Something happens."); },
         "a message"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER map;
        ROOM *hall = drawRoom(*map, {"########", "#......#", "########"});
        MOB *avatar = placeMob(MOB_AVATAR, hall->buildPos(1, 1));
        map->setAvatar(avatar);
        c.before(*avatar);
        map->rebuildFOV();
        RUN_WATCH watch = run_watch(*avatar);
        c.after(*avatar);
        map->rebuildFOV();
        const char *reason = run_stopReason(*map, *avatar, watch);
        if (c.reason) {
            EXPECT_STREQ(reason, c.reason);
        } else {
            EXPECT_EQ(reason, nullptr) << reason;
        }
    }
}
