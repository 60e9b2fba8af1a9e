// Fragment files: the format rules, the error messages, orientations and the stocking of rooms.
#include "fixtures/room_fixture.h"
#include "temp_dir.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/fragment.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <utility>

namespace
{
// Reads the row through charAt, so the blank border shows up as spaces at both ends.
std::string rowOf(const FRAGMENT &f, int y)
{
    std::string s;
    for (int x = 0; x < f.getWidth(); x++)
        s += f.charAt(x, y);
    return s;
}

TEST(Fragment, BlankLinesVanishAndTheDrawingGetsABorder)
{
    TEMP_DIR dir;
    std::string path =
        dir.write("r1.map", "\n    #####..###\r\n\n    #........#\n    ##########\n\n");
    FRAGMENT f(path.c_str());
    // The shared indent of four and the carriage return are dropped, leaving 10 columns and 3
    // lines; the border adds one square on each side, hence 12 by 5.
    EXPECT_EQ(f.getWidth(), 12);
    EXPECT_EQ(f.getHeight(), 5);
    EXPECT_EQ(rowOf(f, 0), "            ");
    EXPECT_EQ(rowOf(f, 1), " #####..### ");
    EXPECT_EQ(rowOf(f, 2), " #........# ");
    EXPECT_EQ(rowOf(f, 4), "            ");
    EXPECT_STREQ(f.name(), path.c_str());
}

TEST(FragmentDeathTest, BadFilesEndTheProgram)
{
    struct BadCase {
        const char *name;
        const char *text;
        const char *message;
    };
    // The first text has only empty lines and the second has lines made of blanks, which are told
    // apart by message. In the third, the middle line has 3 characters where the drawing is 5
    // wide.
    const BadCase cases[] = {
        {"no lines at all", "\n\r\n\n", "Empty map fragment "},
        {"only blanks", "   \n \t \n", "Blank map fragment "},
        {"a line shorter than the drawing", "#####\n#..\n#####\n", "Short line in fragment "},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEMP_DIR dir;
        std::string path = dir.write("r.map", c.text);
        // The constructor runs in a child process, so ending the program there leaves this test
        // running to check the exit code and the message.
        EXPECT_EXIT(FRAGMENT f(path.c_str()), testing::ExitedWithCode(255),
                    std::string(c.message) + path);
    }
    // The expected message is a regular expression, so its literal parentheses have to be escaped.
    EXPECT_EXIT(FRAGMENT f("/nonexistent/r.map"), testing::ExitedWithCode(255),
                "Cannot read the map fragment \\(No such file or directory\\) /nonexistent/r.map");
}

TEST(Fragment, UnknownCharactersAreReportedAndBuiltBlank)
{
    TEMP_DIR dir;
    std::string path = dir.write("r.map", "###\n#Z#\n###\n");
    FRAGMENT f(path.c_str());
    MAP_HOLDER map;
    testing::internal::CaptureStderr();
    ROOM *room = f.buildRoom(map.map, ROOMTYPE_VILLAGE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown map char Z\r\n");
    // The border shifts the drawing's centre to (2, 2). The drawing is symmetric, so this square
    // and the corner hold the same tiles in whatever orientation the room is built.
    EXPECT_EQ(room->getTile(2, 2), TILE_INVALID);
    EXPECT_EQ(room->getTile(1, 1), TILE_WALL);

    FRAGMENT::setUnknownCharReports(false);
    testing::internal::CaptureStderr();
    room = f.buildRoom(map.map, ROOMTYPE_VILLAGE);
    // The switch is static and shared by all fragments, so it is turned on again before anything
    // else can fail or run with reports off.
    FRAGMENT::setUnknownCharReports(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(room->getTile(2, 2), TILE_INVALID);
}

TEST(Fragment, OrientationFiveMirrorsXAndSwapsAxes)
{
    TEMP_DIR dir;
    // Drawing 5 x 2 gives a 7 x 4 fragment; square (1, 1) is the drawing's top-left '^'.
    std::string path = dir.write("r.map", "^####\n#####\n");
    FRAGMENT f(path.c_str());
    ASSERT_EQ(f.getWidth(), 7);
    ASSERT_EQ(f.getHeight(), 4);
    int x = 0, y = 0;
    // In a fragment 7 wide, x = 0 is mirrored to 6, then the axes are swapped, so (0, 0) becomes
    // (0, 6).
    f.swizzlePos(x, y, 5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 6);
    MAP_HOLDER map;
    ROOM *room = f.buildRoom(map.map, ROOMTYPE_FINAL, 5);
    EXPECT_EQ(room->getWidth(), 4);
    EXPECT_EQ(room->getHeight(), 7);
    // The '^' at (1, 1) follows the same path: x is mirrored to 5 and the swap puts it at (1, 5).
    // The swap also turns the 7 by 4 fragment into a room 4 wide and 7 high.
    EXPECT_EQ(room->getTile(1, 5), TILE_MOUNTAIN_C);
}

TEST(Fragment, CreatureMarksCountAgainstTheMinimum)
{
    struct MarkCase {
        const char *drawing;
        int wantMobs;
    };
    // Depth 1 rooms want 3 creatures: marks beyond that are plain floor, missing ones are topped
    // up.
    const MarkCase cases[] = {
        {"#######\n#AAAAA#\n#.....#\n#######\n", 3},
        {"#######\n#AAA..#\n#.....#\n#######\n", 3},
        {"#######\n#A....#\n#.....#\n#######\n", 3},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.drawing);
        TEMP_DIR dir;
        FRAGMENT f(dir.write("r.map", c.drawing).c_str());
        MAP_HOLDER map;
        // The seed matters for the third drawing: its two added creatures are placed at random,
        // and the count on the marked row holds only if both land on the other row.
        rand_setseed(3);
        ROOM *room = f.buildRoom(map.map, ROOMTYPE_DEPTH1, 0);
        EXPECT_EQ(room->mobs().entries(), c.wantMobs);
        int onMarks = 0;
        for (int i = 0; i < room->mobs().entries(); i++)
            onMarks += room->mobs()(i)->getPos().y() == 2;
        EXPECT_EQ(onMarks,
                  std::min(3, int(std::count(c.drawing, c.drawing + std::strlen(c.drawing), 'A'))));
        EXPECT_GE(room->items().entries(), 2);
    }
}

TEST(Fragment, TopUpCreaturesTakeOnlyFreeFloor)
{
    struct CrowdCase {
        const char *name;
        const char *drawing;
        int wantAdded;
    };
    // Fletchers stand on floor without counting towards the three creatures a depth 1 room
    // wants.
    const CrowdCase cases[] = {
        {"one free square", "#1111#\n#11.1#\n#1111#\n", 1},
        {"no free square", "#111#\n#111#\n", 0},
        {"room to spare", "#11...#\n#.....#\n", 3},
    };
    for (const CrowdCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<FRAGMENT> f = FRAGMENT::fromText(c.drawing, "crowd.map");
        ASSERT_TRUE(f);
        // Fletchers are counted from the drawing itself. The first case has 4 + 3 + 4 = 11 and a
        // single free square, so 12 creatures are expected although three more were wanted.
        const int fletchers = int(std::count(c.drawing, c.drawing + std::strlen(c.drawing), '1'));
        // Placement is random, so one seed could miss a clash by luck; each drawing is built with
        // twenty.
        for (int seed = 1; seed <= 20; seed++) {
            MAP_HOLDER map;
            rand_setseed(seed);
            ROOM *room = f->buildRoom(map.map, ROOMTYPE_DEPTH1, 0);
            EXPECT_EQ(room->mobs().entries(), fletchers + c.wantAdded);
            std::set<std::pair<int, int>> squares;
            for (int i = 0; i < room->mobs().entries(); i++) {
                const POS &pos = room->mobs()(i)->getPos();
                EXPECT_EQ(room->getTile(pos.x(), pos.y()), TILE_FLOOR);
                // Inserting a pair already in the set gives second == false, which is how two
                // creatures on one square are caught.
                EXPECT_TRUE(squares.insert({pos.x(), pos.y()}).second) << "two on a square";
            }
        }
    }
}

TEST(Fragment, VillageFloorAndFarmersNeverHoldTraps)
{
    TEMP_DIR dir;
    // One line of 400 squares gives a random trap many chances to appear, and the border moves the
    // line to row 1.
    std::string floor(400, '.');
    std::string fields(400, '5');
    FRAGMENT village(dir.write("village.map", floor + "\n").c_str());
    FRAGMENT dungeon(dir.write("r.map", fields + "\n").c_str());
    MAP_HOLDER map;
    rand_setseed(5);
    ROOM *rooms[] = {village.buildRoom(map.map, ROOMTYPE_VILLAGE),
                     dungeon.buildRoom(map.map, ROOMTYPE_FINAL, 0)};
    for (ROOM *room : rooms)
        for (int x = 0; x < room->getWidth(); x++)
            EXPECT_FALSE(room->getFlag(x, 1) & MAPFLAG_TRAP);
    // Every '5' must yield its farmer, or the missing traps would prove nothing about squares with
    // farmers on them.
    EXPECT_EQ(rooms[1]->mobs().entries(), 400);
    EXPECT_EQ(map->getMobKindCount(MOB_FARMER), 400);
}

TEST(Fragment, MissingSeedNamesTheFragment)
{
    TEMP_DIR dir;
    std::string path = dir.write("r.map", "###\n#.#\n###\n");
    FRAGMENT f(path.c_str());
    MAP_HOLDER map;
    ROOM *a = f.buildRoom(map.map, ROOMTYPE_DEPTH2, 0);
    testing::internal::CaptureStderr();
    // The drawing has no portal seed, so the search must fail, and its report has to carry the
    // fragment's path, the direction asked for and the type letter.
    a->findProtoPortal(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to locate on map Damn so that is what my fragment was used for!!!\n" + path +
                  "\nDirection was 1 type is r\n");
}

// MAP keeps the loaded fragments in static lists. They are cleared after each test so that the
// next one does not build from files of a folder already gone.
class FragmentFolder : public ::testing::Test
{
  protected:
    void TearDown() override { MAP::clearFragments(); }
    TEMP_DIR dir;
};

TEST_F(FragmentFolder, PrefixesAreCaseSensitiveAndExtensionsAreNot)
{
    dir.write("Rbig.MAP", "#.#\n");
    dir.write("village1.map", "#,#\n");
    dir.write("rsmall.Map", "#.#\n");
    dir.write("notes.txt", "#.#\n");
    MAP::init(dir.path().c_str());
    // The untyped list takes each .map file whatever the case of its extension: Rbig, village1 and
    // rsmall, but not the text file.
    EXPECT_EQ(MAP::fragments(ROOMTYPE_NONE).entries(), 3);
    EXPECT_EQ(MAP::fragments(ROOMTYPE_VILLAGE).entries(), 1);
    for (int t = ROOMTYPE_DEPTH1; t <= ROOMTYPE_FINAL; t++) {
        ASSERT_EQ(MAP::fragments(ROOMTYPE_NAMES(t)).entries(), 1);
        // Rbig.MAP is in the untyped list yet must not serve a dungeon type, because its capital R
        // is not the prefix r.
        EXPECT_NE(std::string(MAP::fragments(ROOMTYPE_NAMES(t))(0)->name()).find("rsmall"),
                  std::string::npos);
    }
}

TEST_F(FragmentFolder, NoFragmentsEndTheProgram)
{
    dir.write("readme.txt", "#.#\n");
    EXPECT_EXIT(MAP::init(dir.path().c_str()), testing::ExitedWithCode(255),
                "No .map files found in " + dir.path());
}

TEST_F(FragmentFolder, AVillageWithoutAFreeSquareIsNamedAndTheAvatarLeftOut)
{
    // Caught: the build ended the program from whichever thread built the level.
    dir.write("village.map", "#^+\n#^#\n");
    dir.write("r1.map", "#..+\n+..#\n");
    MAP::init(dir.path().c_str());
    // The test keeps ownership of the avatar and hands over a bare pointer, so the creature is
    // still freed here when the level leaves it out.
    std::unique_ptr<MOB> avatar(MOB::create(MOB_AVATAR));
    auto map = std::make_unique<MAP>(1, avatar.get(), nullptr);
    EXPECT_EQ(map->getAvatar(), nullptr);
    // The path of the temporary folder differs from run to run, so the message is matched as a
    // pattern anchored at both ends.
    EXPECT_TRUE(std::regex_search(map->buildFault(),
                                  std::regex("^No free walkable square for the avatar in village "
                                             "fragment .*village.map$")))
        << map->buildFault();
}

TEST_F(FragmentFolder, ARoomTypeWithoutFragmentsIsNamedAndNothingIsBuilt)
{
    dir.write("village.map", "#<.+\n");
    MAP::init(dir.path().c_str());
    auto map = std::make_unique<MAP>(1, nullptr, nullptr);
    EXPECT_EQ(map->buildFault(),
              "No map fragment for room type ROOMTYPE_DEPTH1 (files beginning with \"r\")");
    // The village has a fragment and could have been drawn, but a missing type must leave no rooms
    // at all.
    EXPECT_EQ(map->numRooms(), 0);
}
} // namespace
