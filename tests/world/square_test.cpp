// One square: its "You see" description, and opening a wall by digging or for a portal.
#include "sight_fixture.h"

#include "core/rand.h"
#include "creatures/msg.h"
#include "items/item.h"

#include <string>

namespace
{
// Records messages in memory so a test can compare exact text. Appended text joins the last line
// until newLine() starts another.
class CapturingSink : public MSG_SINK
{
  public:
    void appendText(const char *text) override { lines.back() += text; }
    bool atLineStart() const override { return lines.back().empty(); }
    void newLine() override { lines.emplace_back(); }
    // Begins with one empty line because back() needs an element; lines[0] can therefore be read
    // even before any message arrives.
    std::vector<std::string> lines{""};
};

class Describe : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        room = drawRoom(*map, {"#####", "#...#", "#####"});
        msg_registersink(&sink);
    }
    // Unregisters while the sink still exists, since it is a fixture member and dies with the
    // fixture.
    void TearDown() override { msg_registersink(nullptr); }

    MAP_HOLDER map;
    ROOM *room = nullptr;
    CapturingSink sink;
};

TEST_F(Describe, TileThenCreatureThenOneSentenceOfItems)
{
    POS p = room->buildPos(2, 1);
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(p, false);
    ITEM *items[] = {ITEM::create(ITEM_LONG_SWORD), ITEM::create(ITEM_APPLE),
                     ITEM::create(ITEM_GOLD)};
    for (ITEM *item : items)
        item->move(p);

    p.describeSquare(false);
    std::string want = "You see a floor.  You see a rat.  You see ";
    // Item names come from the items themselves, so the test fixes only the order, the separators
    // and the closing full stop with two spaces.
    want += std::string(items[0]->getArticleName().buffer()) + ", " +
            items[1]->getArticleName().buffer() + " and " + items[2]->getArticleName().buffer() +
            ".  ";
    // A single line means the whole description was appended without a newLine() call.
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], want);
}

TEST_F(Describe, ABareSquareIsOneSentenceAndQuietIsNothing)
{
    POS p = room->buildPos(1, 1);
    p.describeSquare(true);
    // The quiet call must leave the buffer empty, or the position checks below would measure its
    // text too.
    EXPECT_EQ(sink.lines[0], "");
    ITEM *apple = ITEM::create(ITEM_APPLE);
    // The apple lies on the neighbouring square, so it must not add a sentence for (1, 1).
    apple->move(room->buildPos(2, 1));
    p.describeSquare(false);
    EXPECT_EQ(sink.lines[0].find("You see"), 0u);
    // Searching from index 1 skips the match at 0, so npos means there is no second sentence.
    EXPECT_EQ(sink.lines[0].find("You see", 1), std::string::npos);
}

TEST_F(Describe, TheAvatarSeesItselfAsYourself)
{
    // Examining the avatar's own square read "You see you."
    POS p = room->buildPos(2, 1);
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(p, false);
    map->setAvatar(avatar);
    p.describeSquare(false);
    EXPECT_EQ(sink.lines[0], "You see a floor.  You see yourself.  ");
}

// A wall strip and a water square in blank space; a portal leaves the floor square northward
// through the blank square (3, 2).
class Digging : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        room = drawRoom(*map, {"        ", " ~ #### ", "        ", "   .    ", "        "});
        other = drawRoom(*map, {"#.#"});
        // Needs both rooms drawn first, as it takes a position from each.
        ROOM::buildPortal(room->buildPos(3, 3), 2, other->buildPos(1, 0), 0, false);
    }
    MAP_HOLDER map;
    ROOM *room = nullptr, *other = nullptr;
};

TEST_F(Digging, PrepAndDigFollowWallsEdgesAndPortals)
{
    struct DigCase {
        const char *name;
        int x, y;
        bool wantPrep, wantDig;
        TILE_NAMES wantTile;
    };
    // The cases share one map, so walls placed by one stay for the next. Preparing (6, 1) fills
    // blanks in x 5 to 7 and y 0 to 2, which touches none of the squares listed after it.
    const DigCase cases[] = {
        {"on the grid's edge", 4, 0, false, false, TILE_INVALID},
        {"a wall away from portals", 6, 1, true, true, TILE_BROKENWALL},
        {"next to the portal opening", 4, 1, false, false, TILE_WALL},
        {"water is not diggable", 1, 1, true, false, TILE_WATER},
        {"blank space is no square", 5, 3, false, false, TILE_INVALID},
    };
    for (const DigCase &c : cases) {
        SCOPED_TRACE(c.name);
        POS p = room->buildPos(c.x, c.y);
        EXPECT_EQ(p.prepSquareForDestruction(), c.wantPrep);
        // Checked apart from the prep result because water passes prep and still cannot be dug.
        EXPECT_EQ(p.digSquare(), c.wantDig);
        EXPECT_EQ(room->getTile(c.x, c.y), c.wantTile);
    }
    // The blank around the dug square was walled in, corners included.
    for (int a = 0; a < 8; a++) {
        int dx, dy;
        rand_angletodir(a, dx, dy);
        SCOPED_TRACE(a);
        // Only (5, 1) was drawn as wall among these eight neighbours; the other seven were blank.
        EXPECT_EQ(room->getTile(6 + dx, 1 + dy), TILE_WALL);
    }
}

TEST_F(Digging, AFailedPrepKeepsTheWallsItAlreadyPlaced)
{
    // In angle order the south-west neighbour is the portal square: the scan stops there.
    EXPECT_FALSE(room->buildPos(4, 1).prepSquareForDestruction());
    // South-east and south come before the portal square in the scan, so their blanks are already
    // walls when it fails.
    EXPECT_EQ(room->getTile(5, 2), TILE_WALL);
    EXPECT_EQ(room->getTile(4, 2), TILE_WALL);
    // North and north-west come after it and stay blank. A false result therefore does not mean
    // the map is unchanged.
    EXPECT_EQ(room->getTile(4, 0), TILE_INVALID);
    EXPECT_EQ(room->getTile(3, 0), TILE_INVALID);
}

TEST(Prep, ASquareThatIsItselfAPortalFails)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"###", "###", "###"});
    POS centre = room->buildPos(1, 1);
    // All eight neighbours are walls inside the grid, so the flag alone decides the result, as
    // clearing it below confirms.
    centre.setFlag(MAPFLAG_PORTAL, true);
    EXPECT_FALSE(centre.prepSquareForDestruction());
    centre.setFlag(MAPFLAG_PORTAL, false);
    EXPECT_TRUE(centre.prepSquareForDestruction());
}

// Contrasts with the plain wall in the Digging cases, which becomes TILE_BROKENWALL; digging that
// broken wall again gives floor.
TEST(DigFloor, ADiggableTileThatIsNoPlainWallBecomesFloor)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"     ", " ### ", "     "});
    room->setTile(1, 1, TILE_WOODWALL);
    room->setTile(3, 1, TILE_BROKENWALL);
    // Both squares sit inside the blank margin, off the grid's edge where prep fails.
    for (int x : {1, 3}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(room->buildPos(x, 1).digSquare());
        EXPECT_EQ(room->getTile(x, 1), TILE_FLOOR);
    }
}
} // namespace
