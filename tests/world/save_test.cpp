// The save file: record sizes and offsets, round trips, and files that are damaged or cannot
// be written.
#include "save_fixture.h"
#include "world/game_state.h"

#include "core/rand.h"
#include "temp_dir.h"
#include "world/save_bytes.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{

// Bytes before the room count: four 4-byte values, a pair of 4-byte values for each item kind,
// then two spell portals, each a 16-byte position and a 4-byte direction. The offsets in the tests
// below build on this sum.
constexpr size_t HEAD = 4 * 4 + NUM_ITEMS * 8 + 2 * (16 + 4);
// Bytes after the last room: two 4-byte values for each room type, then the mana tallies, then the
// quest flags, each 4 bytes wide.
constexpr size_t TAIL = NUM_ROOMTYPES * 8 + NUM_SPELLS * 4 + NUM_QUESTS * 4;

// Puts the value together lowest byte first, so it works at any offset, aligned or not. The cast
// to uint8_t stops a byte of 0x80 or more from spreading its sign into the higher bits. Bytes 11
// 00 00 00 in hex give 17.
int32_t int32At(const std::string &bytes, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; i++)
        u |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return int32_t(u);
}

// The inverse of int32At. It shifts the value as unsigned, so -1 becomes four FF bytes. The string
// must already hold at + 4 bytes, as nothing here makes it grow.
void putInt32(std::string &bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + size_t(i)] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

// Gives an empty string when the file cannot be opened, so a missing file looks the same as an
// empty one here.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool exists(const std::string &path)
{
    return std::ifstream(path).good();
}

// Counts line ends, so a last line without a newline is not counted.
int lines(const std::string &text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

// Loads from a buffer of exactly that many bytes, so a read past its end is a sanitizer report.
MAP *loadExact(const std::string &bytes, size_t n, const char **why)
{
    // With n of 0 one byte is still allocated, while the loader is told the length is 0.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[n ? n : 1]);
    std::memcpy(exact.get(), bytes.data(), n);
    return MAP::loadFromBytes(exact.get(), n, why);
}

} // namespace

TEST_F(SavedTurnWorld, RecordsHaveTheirSizesAndFieldsTheirOffsets)
{
    MAP_HOLDER empty;
    ROOM *room = drawRoom(*empty, std::vector<std::string>(8, std::string(12, '.')));
    SAVE_WRITER out;
    room->save(out);
    // The size is a plain number and not a sum of constants, so a change to the record's length
    // fails here even if the constants change with it.
    EXPECT_EQ(out.size(), 243u);

    SAVE_WRITER carried;
    avatar->save(carried);
    ASSERT_EQ(avatar->inventory().entries(), 2);
    // The carried items follow the creature's own fixed fields. The count at offset 136 is
    // therefore followed at 140 by the kind of the first item, the knife.
    EXPECT_EQ(carried.size(), MOB::SAVE_BYTES + 2 * ITEM::SAVE_BYTES);
    const std::string &mob = carried.data();
    EXPECT_EQ(int32At(mob, 0), MOB_AVATAR);
    EXPECT_EQ(int32At(mob, 4), 3);
    EXPECT_EQ(int32At(mob, 16), 0);
    EXPECT_EQ(int32At(mob, 68), avatar->getHP());
    EXPECT_EQ(int32At(mob, 96), avatar->getUID());
    EXPECT_EQ(int32At(mob, 136), 2);
    EXPECT_EQ(int32At(mob, 140), ITEM_KITCHEN_KNIFE);

    // Skips the room count and the 24-byte header of the first room, whose first item is the coin
    // stack. Within the item, 4 is x, 20 the count, 24 the timer (-1 when untimed) and 38 the
    // corpse kind.
    const std::string &item = bytes.substr(HEAD + 4 + 24, ITEM::SAVE_BYTES);
    EXPECT_EQ(int32At(item, 0), ITEM_GOLD);
    EXPECT_EQ(int32At(item, 4), 2);
    EXPECT_EQ(int32At(item, 20), 17);
    EXPECT_EQ(int32At(item, 24), -1);
    EXPECT_EQ(int32At(item, 38), MOB_NONE);

    // The fixture sets both delusion values to 50, so this holds whichever of the two is stored
    // here.
    EXPECT_EQ(int32At(bytes, 4), 50);
    EXPECT_EQ(int32At(bytes, 16 + ITEM_RED_POTION * 8 + 4), 4);
    EXPECT_EQ(int32At(bytes, HEAD), 2);
    // The last 12 bytes are the quest flags, so the 4 bytes before them are the mana tally of the
    // last spell.
    EXPECT_EQ(int32At(bytes, bytes.size() - 12 - 4), 10 * (NUM_SPELLS - 1));
}

TEST_F(SavedTurnWorld, EveryTruncationIsRefusedAndLeavesTheGameAlone)
{
    // The saved values differ from a new game's, so after this reset a refused load that had
    // already written some globals would show in the checks below.
    resetGlobals();
    for (size_t n = 0; n < bytes.size(); n++) {
        const char *why = nullptr;
        MAP *map = loadExact(bytes, n, &why);
        EXPECT_EQ(map, nullptr) << n;
        EXPECT_NE(why, nullptr) << n;
        // Does nothing when the load is refused as expected; it frees the level if a truncation
        // was wrongly accepted.
        delete map;
    }
    EXPECT_EQ(glbDelusion, 0);
    EXPECT_FALSE(glbItemIded[0]);
    EXPECT_EQ(glbManaSpent[4], 0);
    // The uncut bytes must load, or the refusals above would prove nothing about truncation. The
    // null third argument shows that asking for a reason is optional.
    MAP *whole = loadExact(bytes, bytes.size(), nullptr);
    ASSERT_NE(whole, nullptr);
    delete whole;
}

TEST_F(SavedTurnWorld, BadCountsAndEnumeratorsAreRefusedAndKeptAside)
{
    // Each offset is built on the one before, following the order in the file. The chain relies on
    // the fixture: room 0 holds one item, the coins, and one creature, the avatar with two carried
    // items.
    const size_t room0 = HEAD + 4;
    const size_t item0 = room0 + 24;
    const size_t avatar0 = item0 + ITEM::SAVE_BYTES + 4;
    const size_t portals0 = avatar0 + MOB::SAVE_BYTES + 2 * ITEM::SAVE_BYTES;
    // Reading the one portal's count at this place confirms the whole chain of offsets before any
    // case relies on it.
    ASSERT_EQ(int32At(bytes, portals0), 1);
    // Steps over the portal count and one portal of two 16-byte positions. The tiles follow at one
    // byte a square, and the square flags start squares0 bytes after them.
    const size_t tiles0 = portals0 + 4 + 32;
    const size_t squares0 = size_t(west->getWidth() * west->getHeight());
    const size_t mana = bytes.size() - TAIL + NUM_ROOMTYPES * 8;

    struct BadCase {
        const char *name;
        size_t at;
        int32_t value;
        bool isByte;
        // Where given, the check that must refuse it, so that a later one catching it by
        // chance does not hide a missing one.
        const char *reason = nullptr;
        // A second field written with the first, for faults that need two.
        size_t at2 = 0;
        int32_t value2 = 0;
    };
    const size_t spellPortal0 = 16 + size_t(NUM_ITEMS) * 8;
    // Each case damages one fact in an otherwise valid save. For example, portals0 + 4 + 16 + 12
    // skips the count, the portal's first position and three fields of its second, to reach a room
    // number; 9 is refused because there are only two rooms.
    const BadCase cases[] = {
        {"rooms beyond the file", HEAD, 1000000, false},
        {"a negative room count", HEAD, -1, false},
        {"no rooms", HEAD, 0, false, "there are no rooms"},
        {"a room id that is not its place", room0, 1, false},
        {"a room id below its place", room0, -1, false, "a room's id is not its place in the list"},
        {"an unknown room type", room0 + 8, NUM_ROOMTYPES, false},
        {"a room without width", room0 + 12, 0, false, "a room's width is out of range"},
        {"a room without height", room0 + 16, 0, false, "a room's height is out of range"},
        {"a room wider than the file", room0 + 12, 1000, false},
        {"a negative item count", room0 + 20, -1, false},
        {"items beyond the file", room0 + 20, 1 << 20, false},
        {"an unknown item kind", item0, NUM_ITEMS, false},
        {"a negative stack", item0 + 20, -5, false},
        {"a timer on a kind that is never timed", item0 + 24, 5, false},
        {"an unknown corpse kind", item0 + 38, NUM_MOBS, false},
        {"an item off its room", item0 + 4, 100, false},
        {"an item listed in the wrong room", item0 + 16, 1, false},
        {"a creature of no kind", avatar0, MOB_NONE, false},
        {"an unknown creature kind", avatar0, NUM_MOBS, false},
        {"no avatar", avatar0, MOB_RAT, false},
        {"an angle beyond three", avatar0 + 12, 4, false},
        {"a creature outside its room", avatar0 + 4, -1, false},
        {"a home in a missing room", avatar0 + 52 + 12, 7, false},
        {"a spell portal's direction beyond three", spellPortal0 + 16, 4, false,
         "a spell portal's direction is out of range"},
        {"the second spell portal in a missing room", spellPortal0 + 20 + 12, 9, false,
         "a spell portal is outside the level"},
        {"a spell portal off the squares of the first room", spellPortal0, 100, false,
         "a spell portal is outside the level", spellPortal0 + 12, 0},
        {"a health that could overflow", avatar0 + 68, INT32_MIN, false},
        // Caught: loaded, every move of the avatar swung at empty air.
        {"a swallowed avatar with nothing swallowing it", avatar0 + 108, 1, false},
        {"carried items beyond the file", avatar0 + 136, 1000, false},
        {"a portal into a missing room", portals0 + 4 + 16 + 12, 9, false},
        {"a portal into no room", portals0 + 4 + 16 + 12, -1, false},
        {"an unknown tile", tiles0 + 10, NUM_TILES, true},
        {"an unknown square flag", tiles0 + squares0 + 10, 0x80, true},
        {"a potion class beyond the table", 16 + ITEM_RED_POTION * 8 + 4, 99, false},
        {"a class for a kind that has none", 16 + ITEM_GOLD * 8 + 4, 1, false},
        {"a negative mana tally", mana, -1, false},
    };
    TEMP_DIR dir;
    const std::string path = dir.file("orc.sav");
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage never adds up.
        std::string bad = bytes;
        if (c.isByte)
            bad[c.at] = char(c.value);
        else
            putInt32(bad, c.at, c.value);
        // Offset 0 stands for no second field, so the first value in the file cannot be used as
        // one.
        if (c.at2)
            putInt32(bad, c.at2, c.value2);
        const char *why = nullptr;
        EXPECT_EQ(loadExact(bad, bad.size(), &why), nullptr);
        if (c.reason) {
            EXPECT_STREQ(why, c.reason);
        }

        // The same damage again, now through a file: the load must print exactly one line and move
        // the file aside with its bytes unchanged.
        dir.write("orc.sav", bad);
        testing::internal::CaptureStderr();
        EXPECT_EQ(MAP::load(path.c_str()), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_FALSE(exists(path));
        EXPECT_EQ(readFile(path + ".damaged"), bad);
        // A damaged save kept before is never replaced, so each case clears its own.
        std::remove((path + ".damaged").c_str());
        // A refused load must neither write the globals nor reset them, so the played value of 50
        // stays.
        EXPECT_EQ(glbDelusion, 50) << "globals were touched";
    }

    // One spare byte at the end is refused too, so the loader has to use up the buffer exactly.
    std::string longer = bytes + '\0';
    EXPECT_EQ(loadExact(longer, longer.size(), nullptr), nullptr);
}

TEST_F(SavedTurnWorld, ALevelWithTwoAvatarsIsRefused)
{
    MOB *second = placeMob(MOB_AVATAR, at(1, 2, 2));
    // The level still counts the first avatar as its own, so the second is an extra one and not a
    // replacement.
    ASSERT_NE(second, map->getAvatar());
    const char *why = nullptr;
    EXPECT_EQ(MAP::loadFromBytes(map->saveBytes(), &why), nullptr);
    EXPECT_NE(why, nullptr);
}

TEST_F(SavedTurnWorld, ALoadConsumesTheFileAndRestoresTheGlobals)
{
    TEMP_DIR dir;
    const std::string path = dir.file("orc.sav");
    ASSERT_TRUE(map->save(path.c_str()));
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_FALSE(exists(path + ".tmp"));

    // After this reset the played values checked below can only have come from the file.
    resetGlobals();
    MAP *loaded = MAP::load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The test takes its own reference to the loaded level and gives it back with decRef at the
    // end.
    loaded->incRef();
    EXPECT_FALSE(exists(path));
    // A second load finds no file and returns null, so one save cannot be played twice.
    EXPECT_EQ(MAP::load(path.c_str()), nullptr);

    EXPECT_EQ(glbDelusion, 50);
    EXPECT_EQ(glbWasDeluded, 50);
    EXPECT_TRUE(glbItemIded[3]);
    EXPECT_EQ(glbItemMagicClass[ITEM_RUBY_RING], 2);
    EXPECT_TRUE(glbRoomLooted[ROOMTYPE_DEPTH2]);
    // The fixture spends 10 times the spell's index, so 40 belongs to index 4.
    EXPECT_EQ(glbManaSpent[SPELL_FIRESTORM], 40);
    EXPECT_TRUE(glbQuestActive[1]);
    // New ids never collide with loaded ones.
    EXPECT_GT(glbUniqueId, rat->getUID());
    EXPECT_GT(glbUniqueId, avatar->inventory()(1)->getUID());

    MOB *back = loaded->getAvatar();
    ASSERT_NE(back, nullptr);
    // Positions must point into the loaded level, not the one that was saved. The comparison of
    // positions on the next line passes across two levels, so it would not notice.
    EXPECT_EQ(back->getMap(), loaded);
    EXPECT_TRUE(back->getPos() == avatar->getPos());
    EXPECT_EQ(loaded->getMobKindCount(MOB_RAT), 1);
    EXPECT_EQ(loaded->getRoom(1)->getMob(3, 3)->getDefinition(), MOB_RAT);
    EXPECT_EQ(loaded->getRoom(0)->getItem(2, 2)->getCount(), 17);
    EXPECT_EQ(loaded->getRoom(0)->getFragment(), nullptr);
    // The portal keeps its turn: walking east out of the west room goes on south.
    POS through = POS(0, loaded, 7, 3, 0).delta(1, 0);
    EXPECT_EQ(through.roomId(), 1);
    EXPECT_EQ(through.angle(), POS(0, map.map, 7, 3, 0).delta(1, 0).angle());
    // Without this the check above would also pass if neither level's portal turned the walk.
    EXPECT_NE(through.angle(), 0);
    // Saving again and comparing all the bytes catches fields that the separate checks above do
    // not name.
    EXPECT_EQ(loaded->saveBytes(), bytes);
    loaded->decRef();
}

// Searches row by row from the top left. A room without walls gives a default position, which is
// in no room.
POS firstWall(const ROOM *room)
{
    for (int y = 0; y < room->getHeight(); y++)
        for (int x = 0; x < room->getWidth(); x++)
            if (room->getTile(x, y) == TILE_WALL)
                return room->buildPos(x, y);
    return POS();
}

// A level of the shipped rooms after some play: creatures that moved, items carried and
// dropped, a spell portal pair, mana spent and the delusion.
class SavedShippedLevel : public ::testing::Test
{
  protected:
    // The room files are read once for all the tests of this suite, and the fragments are released
    // after the last one.
    static void SetUpTestSuite() { MAP::init(ORC_SOURCE_DIR "/game/rooms"); }
    static void TearDownTestSuite() { MAP::clearFragments(); }
    void SetUp() override
    {
        // Seeded before the level is built, so the rooms, creatures and bumps come out the same on
        // each run.
        rand_setseed(12);
        map = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
        map->incRef();
        MOB *avatar = map->getAvatar();
        for (int i = 0; i < 12; i++)
            (void)avatar->actionBump(rand_choice(3) - 1, rand_choice(3) - 1);
        avatar->giftItem(ITEM_ARROW)->setCount(9);
        ITEM *dropped = ITEM::create(ITEM_BREAD);
        dropped->move(avatar->getPos());
        PTRLIST<MOB *> all;
        // The loop below goes through this separate list, so moving creatures does not disturb
        // what it iterates over.
        map->getAllMobs(all);
        for (int i = 0; i < all.entries(); i++)
            if (all(i) != avatar && all(i)->canMoveDir(1, 0, true))
                all(i)->move(all(i)->getPos().delta(1, 0), false);
        map->buildUserPortal(firstWall(map->getRoom(3)), 0, 1, 0);
        // Set last, so that nothing done during the play above can change these values.
        setPlayedGlobals();
    }
    void TearDown() override
    {
        map->decRef();
        resetGlobals();
    }

    MAP *map = nullptr;
};

TEST_F(SavedShippedLevel, ARoundTripKeepsEveryRoomCreatureItemPortalAndGlobal)
{
    const std::string bytes = map->saveBytes();
    // Two invalid portals could compare equal further down, so the level must really have one.
    ASSERT_TRUE(map->getUserPortal(0).valid());
    resetGlobals();
    MAP *loaded = MAP::loadFromBytes(bytes);
    ASSERT_NE(loaded, nullptr);
    loaded->incRef();
    EXPECT_EQ(loaded->saveBytes(), bytes);
    EXPECT_EQ(loaded->numRooms(), map->numRooms());
    EXPECT_EQ(loaded->getLevel(), map->getLevel());
    for (int k = 0; k < NUM_MOBS; k++)
        EXPECT_EQ(loaded->getMobKindCount(MOB_NAMES(k)), map->getMobKindCount(MOB_NAMES(k)));
    EXPECT_TRUE(loaded->getUserPortal(0) == map->getUserPortal(0));
    EXPECT_EQ(loaded->getUserPortal(1).map(), loaded);
    // The distance maps are not carried over by a load: each layer starts with no valid key.
    for (int layer = 0; layer < NUM_DISTMAPS; layer++)
        EXPECT_FALSE(loaded->getDistMapKey(layer).valid());
    EXPECT_EQ(glbManaSpent[SPELL_HEAL], 30);
    EXPECT_EQ(glbDelusion, 50);
    loaded->decRef();

    // Truncations of a real level, a prime stride apart, are refused as well.
    for (size_t n = 0; n < bytes.size(); n += 997)
        EXPECT_EQ(loadExact(bytes, n, nullptr), nullptr) << n;
}

namespace
{
// Fails the n-th call of one kind (counted from 1) and writes at most 1000 bytes a call.
class FAILING_OPS : public FILE_OPS
{
  public:
    // NUM_STEPS matches no call, so passing it as the step gives an object that never fails.
    enum STEP { OPEN, WRITE, FSYNC, CLOSE, RENAME, NUM_STEPS };
    FAILING_OPS(STEP step, int nth) : myStep(step), myNth(nth) {}

    int open(const char *path, int flags, mode_t mode) override
    {
        // The check comes first, so a failed open creates no file.
        return failing(OPEN) ? -1 : FILE_OPS::open(path, flags, mode);
    }
    ssize_t write(int fd, const void *data, size_t n) override
    {
        // The cap forces short writes, so the caller has to loop: 2500 bytes need three calls of
        // 1000, 1000 and 500.
        return failing(WRITE) ? -1 : FILE_OPS::write(fd, data, std::min(n, size_t(1000)));
    }
    int fsync(int fd) override { return failing(FSYNC) ? -1 : FILE_OPS::fsync(fd); }
    int close(int fd) override
    {
        // The real close runs even when a failure is reported, so the descriptor does not leak.
        // errno is set after it and cannot be overwritten by it.
        int result = FILE_OPS::close(fd);
        return failing(CLOSE) ? -1 : result;
    }
    int rename(const char *from, const char *to) override
    {
        return failing(RENAME) ? -1 : FILE_OPS::rename(from, to);
    }

  private:
    bool failing(STEP step)
    {
        // The step is compared first, so only calls of the chosen kind are counted. Just the n-th
        // one fails; later calls go through.
        if (step != myStep || ++myCalls != myNth)
            return false;
        errno = ENOSPC;
        return true;
    }
    STEP myStep;
    int myNth;
    int myCalls = 0;
};
} // namespace

TEST_F(SavedShippedLevel, AWriteThatFailsAtAnyStepLeavesThePreviousSave)
{
    TEMP_DIR dir;
    const std::string path = dir.file("orc.sav");
    const std::string previous = "the previous save";
    // Rounds up to the number of capped writes: 2500 bytes give (2500 + 999) / 1000 = 3. The
    // middle case needs at least two writes, since half of 1 is 0 and no call has that number.
    const int writes = int((map->saveBytes().size() + 999) / 1000);
    struct StepCase {
        const char *name;
        FAILING_OPS::STEP step;
        int nth;
    };
    const StepCase cases[] = {
        {"creating the temporary file", FAILING_OPS::OPEN, 1},
        {"the first write", FAILING_OPS::WRITE, 1},
        {"a middle write", FAILING_OPS::WRITE, writes / 2},
        {"the last write", FAILING_OPS::WRITE, writes},
        {"syncing the file", FAILING_OPS::FSYNC, 1},
        {"closing the file", FAILING_OPS::CLOSE, 1},
        {"the rename", FAILING_OPS::RENAME, 1},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old save back, so each case starts from the same file.
        dir.write("orc.sav", previous);
        FAILING_OPS ops(c.step, c.nth);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(map->save(path.c_str(), ops));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), 1) << said;
        // This is the system's text for the ENOSPC that the failing call sets, so errno has to
        // survive until the message is made.
        EXPECT_NE(said.find("No space left"), std::string::npos) << said;
        EXPECT_EQ(readFile(path), previous);
        // The temporary file must be gone even when the failure comes after it was fully written,
        // as with the close or the rename.
        EXPECT_FALSE(exists(path + ".tmp"));
    }
    // No step fails here, but writes are still cut to 1000 bytes, so this shows that short writes
    // alone add up to a complete file that replaces the old one.
    FAILING_OPS none(FAILING_OPS::NUM_STEPS, 1);
    EXPECT_TRUE(map->save(path.c_str(), none));
    EXPECT_EQ(readFile(path), map->saveBytes());
}
