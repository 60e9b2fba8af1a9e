// What casting does to the world: the pass, the fields and the villagers after every 25 mana, and
// the portal spell's two ends.
#include "walk_fixture.h"

#include "creatures/creature_fixture.h"

#include <algorithm>
#include <string>

namespace
{
int countTiles(const ROOM *r, TILE_NAMES tile)
{
    int n = 0;
    for (int y = 0; y < r->getHeight(); y++)
        for (int x = 0; x < r->getWidth(); x++)
            n += r->getTile(x, y) == tile;
    return n;
}
} // namespace

// The spent mana is counted globally, so it is cleared before and after each test. A count left at
// 20 would bring the next effect after 5 mana instead of 25.
class SpellWorldTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        resetMana();
    }
    void TearDown() override
    {
        resetMana();
        WalkTest::TearDown();
    }
    bool said(const std::string &text) const { return count(text) > 0; }
};

TEST_F(SpellWorldTest, EveryTwentyFifthPointOfFireKillsAField)
{
    ROOM *r = room({"#####", "#...#", "#####"});
    for (int x = 1; x <= 3; x++)
        r->setTile(x, 1, TILE_FIELD);
    MOB *avatar = place(MOB_AVATAR, r, 2, 1);
    // The wantDead field is the number of dead fields so far, not the change made by the step.
    struct Step {
        SPELL_NAMES spell;
        int mana;
        int wantDead;
    };
    // The two fire spells share one count, in any mix.
    const Step steps[] = {{SPELL_FIREBALL, 20, 0}, {SPELL_FIRESTORM, 4, 0},
                          {SPELL_FIREBALL, 1, 1},  {SPELL_FIRESTORM, 10, 1},
                          {SPELL_FIREBALL, 14, 1}, {SPELL_FIRESTORM, 1, 2}};
    // The shared total runs 20, 24, 25, 35, 49, 50, so a field dies at the third step and another
    // at the last. Separate counts would stand at only 21 and 4 after the third step, and no field
    // would have died.
    for (const Step &s : steps) {
        // Labels a failure with the total the step is about to reach.
        SCOPED_TRACE(glbManaSpent[SPELL_FIREBALL] + glbManaSpent[SPELL_FIRESTORM] + s.mana);
        avatar->triggerManaUse(s.spell, s.mana);
        EXPECT_EQ(countTiles(r, TILE_DEADFIELD), s.wantDead);
        EXPECT_EQ(glbQuestActive[1], s.wantDead > 0);
    }
    // Fire raises only flag 1. The healing test below raises flag 2 and the portal test flag 0.
    EXPECT_FALSE(glbQuestActive[0] || glbQuestActive[2]);
}

TEST_F(SpellWorldTest, HealingMakesTheFarmersSickOneByOneAndSendsThemToTheHealer)
{
    ROOM *r = room({"......"}, ROOMTYPE_VILLAGE);
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *first = place(MOB_FARMER, r, 1, 0);
    MOB *second = place(MOB_FARMER, r, 2, 0);
    MOB *healer = place(MOB_HEALER, r, 4, 0);
    // One short of the 25 that brings the first sickness, so the single point that follows must
    // tip it.
    avatar->triggerManaUse(SPELL_HEAL, 24);
    EXPECT_FALSE(first->hasItem(ITEM_SICK));

    avatar->triggerManaUse(SPELL_HEAL, 1);
    EXPECT_TRUE(first->hasItem(ITEM_SICK));
    // A sick farmer is sent to the healer by having his home set to the square where the healer
    // stands.
    EXPECT_TRUE(first->getHome() == healer->getPos());
    EXPECT_FALSE(second->hasItem(ITEM_SICK));
    EXPECT_TRUE(said("A farmer falls sick."));
    EXPECT_TRUE(glbQuestActive[2]);

    // The total is now 50, the second multiple of 25, and it takes the next healthy farmer.
    avatar->triggerManaUse(SPELL_HEAL, 25);
    EXPECT_TRUE(second->hasItem(ITEM_SICK));
    // With every farmer sick, another villager falls sick instead.
    avatar->triggerManaUse(SPELL_HEAL, 25);
    EXPECT_TRUE(healer->hasItem(ITEM_SICK));
}

// The four neighbours of the pass square at (2,2) are each a different tile. Grass above and snow
// below turn into pass, while the water to the west and the invalid tile to the east stay as they
// are.
TEST_F(SpellWorldTest, ThePortalSpellSnowsInThePass)
{
    ROOM *r = room({"#####", "#.,.#", "#~x*#", "#...#", "#####"});
    r->setTile(2, 2, TILE_SNOWYPASS);
    r->setTile(2, 3, TILE_SNOW);
    MOB *avatar = place(MOB_AVATAR, r, 1, 3);
    // A flood is built beforehand so that there is a cached one to lose; the lookup after the cast
    // must then give -1.
    ASSERT_GE(map->buildDistMap(avatar->getPos()), 0);
    avatar->triggerManaUse(SPELL_PORTAL, 25);
    // The pass closes a way: the cached floods are stale.
    EXPECT_EQ(map->lookupDistMap(avatar->getPos()), -1);
    EXPECT_EQ(r->getTile(2, 1), TILE_SNOWYPASS); // grass
    EXPECT_EQ(r->getTile(2, 3), TILE_SNOWYPASS); // snow
    EXPECT_EQ(r->getTile(1, 2), TILE_WATER);
    EXPECT_EQ(r->getTile(3, 2), TILE_INVALID);
    EXPECT_TRUE(glbQuestActive[0]);
}

namespace
{
// The village: spell portal walls facing west and east.
const std::vector<std::string> theVillage = {"       ", " ##### ", " P...P ", " ##### ", "       "};

// Rows 2, 3 and 5 are the caller's and row 4 is always thick. The floor takes columns 2 to 4 and
// the wall starts at column 5, so a row with a gap at column 6 has a wall one square thick.
std::vector<std::string> dungeonWith(const char *row2, const char *row3, const char *row5)
{
    return {"             ", " ########### ", row2, row3, " #...####### ", row5,
            " ########### ", "             "};
}

struct WallCase {
    const char *name;
    std::vector<std::string> rows;
    // Where the blue end opens; -1 for nowhere.
    int wantX, wantY;
};
} // namespace

// The avatar at (2,3) shoots east along row 3 and strikes (5,3). The squares are tried in the
// order (5,3), (5,4), (5,2), and each case spoils one more of them than the last.
TEST_F(SpellWorldTest, ABoltIntoAThinWallTriesTheNeighboursAlongItThenBack)
{
    const char *open2 = " #...####### ", *thin2 = " #...#.##### ";
    const char *thick3 = " #...####### ", *thin3 = " #...#.##### ";
    const char *open5 = " #...####### ", *thin5 = " #...##.#### ";
    const WallCase cases[] = {
        {"a thick wall holds it where it strikes", dungeonWith(open2, thick3, open5), 5, 3},
        {"struck square thin: the one below", dungeonWith(open2, thin3, open5), 5, 4},
        {"below thin too: the one above", dungeonWith(open2, thin3, thin5), 5, 2},
        {"no square holds it", dungeonWith(thin2, thin3, thin5), -1, -1},
    };
    for (const WallCase &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER own;
        // The village is drawn first, which makes it room 0 and the dungeon room 1, the id checked
        // below. Its P squares are there for the orange end.
        drawRoom(*own, theVillage, ROOMTYPE_VILLAGE);
        ROOM *dungeon = drawRoom(*own, c.rows);
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(dungeon->buildPos(2, 3));
        own->setAvatar(avatar);
        avatar->gainMP(10);
        messages.clear();
        EXPECT_TRUE(avatar->actionCast(SPELL_PORTAL, 1, 0));
        POS blue = own->getUserPortal(0);
        // A bolt that finds no place still counts as a cast and returns true, but the 4 mana come
        // back, so 10 stays 10 where a success leaves 6.
        if (c.wantX < 0) {
            EXPECT_FALSE(blue.valid());
            EXPECT_TRUE(said("The wall proved too unstable to hold a portal."));
            EXPECT_TRUE(said("The portal's energy flows back to you."));
            EXPECT_EQ(avatar->getMP(), 10);
            continue;
        }
        EXPECT_EQ(avatar->getMP(), 6);
        ASSERT_TRUE(blue.valid());
        EXPECT_EQ(blue.roomId(), 1);
        EXPECT_EQ(blue.x(), c.wantX);
        EXPECT_EQ(blue.y(), c.wantY);
        EXPECT_EQ(blue.tile(), TILE_BLUEPORTAL);
    }
}

namespace
{
// The square at (x, y) moves to (y, x). The width is taken from the first row, so there must be at
// least one row and all must be equally long.
std::vector<std::string> transposed(const std::vector<std::string> &rows)
{
    std::vector<std::string> columns(rows[0].size(), std::string(rows.size(), ' '));
    for (size_t y = 0; y < rows.size(); y++)
        for (size_t x = 0; x < rows[0].size(); x++)
            columns[x][y] = rows[y][x];
    return columns;
}
} // namespace

TEST_F(SpellWorldTest, ABoltDownIntoAThinWallTriesTheNeighboursAlongItInTheirOrder)
{
    // The rooms of the east bolt's cases turned on their diagonal: the bolt goes south, and the
    // squares along the wall are east of the struck one first, then west.
    const char *open2 = " #...####### ", *thin2 = " #...#.##### ";
    const char *thick3 = " #...####### ", *thin3 = " #...#.##### ";
    const char *open5 = " #...####### ", *thin5 = " #...##.#### ";
    // Swapping the coordinates moves the struck square from (5,3) to (3,5), the one below it from
    // (5,4) to (4,5), and the one above from (5,2) to (2,5).
    const WallCase cases[] = {
        {"struck square thin: the one east", dungeonWith(open2, thin3, open5), 4, 5},
        {"east thin too: the one west", dungeonWith(open2, thin3, thin5), 2, 5},
        {"a thick wall holds it where it strikes", dungeonWith(open2, thick3, open5), 3, 5},
        {"no square holds it", dungeonWith(thin2, thin3, thin5), -1, -1},
    };
    for (const WallCase &c : cases) {
        SCOPED_TRACE(c.name);
        MAP_HOLDER own;
        drawRoom(*own, theVillage, ROOMTYPE_VILLAGE);
        ROOM *dungeon = drawRoom(*own, transposed(c.rows));
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->setPos(dungeon->buildPos(3, 2));
        own->setAvatar(avatar);
        avatar->gainMP(10);
        EXPECT_TRUE(avatar->actionCast(SPELL_PORTAL, 0, 1));
        POS blue = own->getUserPortal(0);
        // Checks both ways: a portal must open where one is wanted, and none where wantX is
        // negative.
        ASSERT_EQ(blue.valid(), c.wantX >= 0);
        if (c.wantX < 0)
            continue;
        EXPECT_EQ(blue.x(), c.wantX);
        EXPECT_EQ(blue.y(), c.wantY);
    }
}

TEST_F(SpellWorldTest, WallsThatHoldNoPortalsGiveBackWhatWasPaid)
{
    drawRoom(*map, theVillage, ROOMTYPE_VILLAGE);
    // The rows are all thick and would hold a portal in an ordinary dungeon room, so the refusal
    // here rests on the room type alone.
    ROOM *final =
        room(dungeonWith(" #...####### ", " #...####### ", " #...####### "), ROOMTYPE_FINAL);
    MOB *avatar = place(MOB_AVATAR, final, 2, 3);
    // Two of the four in mana, two in life.
    avatar->gainMP(2);
    // From 50 down to 10, which leaves room above for a refund that gives back too much life to
    // show.
    avatar->gainHP(-40);
    messages.clear();
    EXPECT_TRUE(avatar->actionCast(SPELL_PORTAL, 1, 0));
    EXPECT_TRUE(said("The walls of this area seem unable to hold portals."));
    EXPECT_TRUE(said("The portal's energy flows back to you."));
    // The price would leave 0 mana and 8 hit points. Finding 2 and 10 again shows that each part
    // returns to where it was taken from, rather than all 4 coming back as mana.
    EXPECT_EQ(avatar->getMP(), 2);
    EXPECT_EQ(avatar->getHP(), 10);
    EXPECT_FALSE(map->getUserPortal(0).valid());
}

TEST_F(SpellWorldTest, ThePortalLeadsToTheVillageAndBackAndMovesWhenCastAgain)
{
    ROOM *village = room(theVillage, ROOMTYPE_VILLAGE);
    ROOM *dungeon = room(dungeonWith(" #...####### ", " #...####### ", " #...####### "));
    MOB *avatar = place(MOB_AVATAR, dungeon, 2, 3);
    avatar->gainMP(50);
    auto at = [&](ROOM *r, int x, int y) { return avatar->getPos() == r->buildPos(x, y); };

    // The new portals join two rooms, so a flood cached before the cast must be gone after it.
    ASSERT_GE(map->buildDistMap(avatar->getPos()), 0);
    ASSERT_TRUE(avatar->actionCast(SPELL_PORTAL, 1, 0));
    EXPECT_EQ(map->lookupDistMap(avatar->getPos()), -1);
    EXPECT_EQ(dungeon->getTile(5, 3), TILE_BLUEPORTAL);
    EXPECT_EQ(village->getTile(1, 2), TILE_ORANGEPORTAL);
    // Two steps reach (4,3), the third enters the blue end at (5,3), and the fourth comes out on
    // the orange end at (1,2) of the village.
    for (int step = 0; step < 4; step++)
        ASSERT_TRUE(avatar->actionBump(1, 0));
    EXPECT_TRUE(at(village, 1, 2));
    {
        SCOPED_TRACE("and back");
        ASSERT_TRUE(avatar->actionBump(-1, 0));
        EXPECT_TRUE(at(dungeon, 5, 3));
        ASSERT_TRUE(avatar->actionBump(-1, 0));
        EXPECT_TRUE(at(dungeon, 4, 3));
    }
    {
        SCOPED_TRACE("cast again at the west wall");
        // From (4,3) the bolt flies back over the floor to the wall at (1,3). A bolt to the west
        // takes the village's east portal wall, where the one to the east took the west wall.
        ASSERT_TRUE(avatar->actionCast(SPELL_PORTAL, -1, 0));
        EXPECT_EQ(dungeon->getTile(1, 3), TILE_BLUEPORTAL);
        // Moving the portal restores both old squares to what they were: plain wall in the
        // dungeon, and an unused portal wall in the village that a later cast can take again.
        EXPECT_EQ(dungeon->getTile(5, 3), TILE_WALL);
        EXPECT_EQ(village->getTile(1, 2), TILE_USERPROTOPORTAL);
        EXPECT_EQ(village->getTile(5, 2), TILE_ORANGEPORTAL);
        EXPECT_FALSE(dungeon->getFlag(5, 3) & MAPFLAG_PORTAL);
        // The wall square behind the old blue end is checked as well, since a portal mark left
        // there would outlive the portal.
        EXPECT_FALSE(dungeon->getFlag(6, 3) & MAPFLAG_PORTAL);
        EXPECT_FALSE(village->getFlag(1, 2) & MAPFLAG_PORTAL);
        for (int step = 0; step < 4; step++)
            ASSERT_TRUE(avatar->actionBump(-1, 0));
        EXPECT_TRUE(at(village, 5, 2));
    }
}

// The floor runs from column 2 to 41 and the end wall is column 42, so the bolt has to cross 39
// squares beyond the caster before it strikes.
TEST_F(SpellWorldTest, ThePortalBoltFliesFarToItsWall)
{
    drawRoom(*map, theVillage, ROOMTYPE_VILLAGE);
    std::vector<std::string> rows(5, " #" + std::string(40, '#') + "# ");
    rows.front() = rows.back() = std::string(44, ' ');
    rows[2] = " #" + std::string(40, '.') + "# ";
    ROOM *hall = room(rows);
    MOB *avatar = place(MOB_AVATAR, hall, 2, 2);
    avatar->gainMP(10);
    EXPECT_TRUE(avatar->actionCast(SPELL_PORTAL, 1, 0));
    EXPECT_EQ(hall->getTile(42, 2), TILE_BLUEPORTAL);
}
