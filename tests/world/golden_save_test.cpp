// A save file written by hand, field by field in the order of the format, each field its own
// value: loaded, every field read back where it belongs, and written again byte for byte.
#include "save_fixture.h"

#include "world/save_bytes.h"

#include <map>
#include <memory>
#include <string>

namespace
{

// The file as a list of named fields; a name looks its value up again.
class GOLDEN
{
  public:
    // Records the value under its name and writes it in the same call, so the bytes of the file
    // and the expectations looked up later cannot drift apart. The order of calls is the order of
    // the file.
    void i32(const std::string &name, int32_t value)
    {
        note(name, value);
        myOut.int32(value);
    }
    // One byte in the file, but kept as a 32-bit value in the table so that lookups have a single
    // type.
    void byte(const std::string &name, uint8_t value)
    {
        note(name, value);
        myOut.byte(value);
    }
    // A position takes four words: x, y, angle and room. Room -1 marks one that lies in no room.
    void pos(const std::string &name, int x, int y, int angle, int room)
    {
        i32(name + ".x", x);
        i32(name + ".y", y);
        i32(name + ".angle", angle);
        i32(name + ".room", room);
    }
    // A misspelt name is reported as a failure and yields INT32_MIN, so the test carries on. Being
    // nonzero, that value reads as true where the caller converts it to bool, so the reported name
    // is the failure to look at first.
    int32_t operator[](const std::string &name) const
    {
        auto found = myValues.find(name);
        EXPECT_NE(found, myValues.end()) << name;
        return found == myValues.end() ? INT32_MIN : found->second;
    }
    const std::string &bytes() const { return myOut.data(); }

  private:
    // emplace leaves an existing entry alone and returns false, so a name used twice is reported
    // instead of silently replacing the first value.
    void note(const std::string &name, int32_t value)
    {
        EXPECT_TRUE(myValues.emplace(name, value).second) << "two fields named " << name;
    }
    SAVE_WRITER myOut;
    std::map<std::string, int32_t> myValues;
};

// The byte flags of a creature's yells, no two neighbours alike in the file.
const bool HEARD[NUM_YELLS] = {1, 0, 0, 1, 1, 0, 1, 0, 0, 1};

// Writes one item in file order: kind, position, four counters, two flag bytes and the creature
// type. Items on the floor and carried ones share this layout.
void item(GOLDEN &g, const std::string &name, ITEM_NAMES kind, int count, int timer, int uid,
          int spare, bool broken, bool equipped, MOB_NAMES mobType, int x, int y, int angle,
          int room)
{
    g.i32(name + ".kind", kind);
    g.pos(name + ".pos", x, y, angle, room);
    g.i32(name + ".count", count);
    g.i32(name + ".timer", timer);
    g.i32(name + ".uid", uid);
    g.i32(name + ".spare", spare);
    g.byte(name + ".broken", broken);
    g.byte(name + ".equipped", equipped);
    g.i32(name + ".mobtype", mobType);
}

// A creature whose every number differs from the others; base keeps two creatures apart.
void creature(GOLDEN &g, const std::string &name, MOB_NAMES kind, int base, int room,
              bool swallowed)
{
    g.i32(name + ".kind", kind);
    g.pos(name + ".pos", 1, 2, 1, room);
    g.pos(name + ".meditate", 3, 1, 2, room);
    // The target lies in the other room, 1 - room, so mixing it up with the creature's own
    // position would show.
    g.pos(name + ".target", 2, 0, 3, 1 - room);
    // Home is in no room, and its coordinates still have to survive: for the avatar, with base 20,
    // they are 60 and 61.
    g.pos(name + ".home", base + 40, base + 41, 1, -1);
    g.i32(name + ".hp", base + 1);
    g.i32(name + ".mp", base + 2);
    g.i32(name + ".aistate", base + 3);
    g.i32(name + ".flee", base + 4);
    g.i32(name + ".boredom", base + 5);
    g.i32(name + ".countdown", base + 6);
    g.i32(name + ".deaths", base + 7);
    g.i32(name + ".uid", base + 8);
    g.i32(name + ".spareword", base + 9);
    g.i32(name + ".search", base + 10);
    // This flag fills a whole 32-bit word, unlike the flags that follow, which take one byte each.
    g.i32(name + ".swallowed", swallowed);
    // The four bytes alternate between 1 and 0, so reading them one place off changes every value.
    g.byte(name + ".angered", 1);
    g.byte(name + ".spareA", 0);
    g.byte(name + ".sawdie", 1);
    g.byte(name + ".spareB", 0);
    // The two flags of a yell sit side by side, yell by yell, and are always opposite, so swapping
    // them or reading them as two separate runs is noticed.
    for (int i = 0; i < NUM_YELLS; i++) {
        g.byte(name + ".heard" + std::to_string(i), HEARD[i]);
        g.byte(name + ".here" + std::to_string(i), !HEARD[i]);
    }
}

// Writes only the head of a room. The caller must follow it with the items, creatures and portals,
// each list after its count, and then with the squares, colour and transform.
void room(GOLDEN &g, const std::string &name, int id, int depth, ROOMTYPE_NAMES type, int w, int h)
{
    g.i32(name + ".id", id);
    g.i32(name + ".depth", depth);
    g.i32(name + ".type", type);
    g.i32(name + ".w", w);
    g.i32(name + ".h", h);
}

// All tiles come first, row by row, then all flags in the same order. With seed 1, square 2 gets
// tile (1 + 6) % NUM_TILES and flags[3], a trap in view.
void squares(GOLDEN &g, const std::string &name, int w, int h, int seed)
{
    const uint8_t flags[] = {0, MAPFLAG_FOV, MAPFLAG_PORTAL, MAPFLAG_TRAP | MAPFLAG_FOV,
                             MAPFLAG_ONSCREEN};
    for (int i = 0; i < w * h; i++)
        g.byte(name + ".tile" + std::to_string(i), uint8_t((seed + 3 * i) % NUM_TILES));
    for (int i = 0; i < w * h; i++)
        g.byte(name + ".flag" + std::to_string(i), flags[(seed + i) % 5]);
}

// Base 12 gives colours 12, 23 and 34 and transforms 12, -13, 14 and -15; the alternating signs
// check that negative words survive.
void colourAndTransform(GOLDEN &g, const std::string &name, int base)
{
    for (int c = 0; c < 3; c++)
        g.byte(name + ".colour" + std::to_string(c), uint8_t(base + 11 * c));
    for (int t = 0; t < 4; t++)
        g.i32(name + ".transform" + std::to_string(t), (t % 2 ? -1 : 1) * (base + t));
}

// Keeps the class of a potion below NUM_POTIONS and that of a ring below NUM_RINGS; kinds that are
// neither get 0.
int identClass(int k)
{
    if (glb_itemdefs[k].potion)
        return k % NUM_POTIONS;
    if (glb_itemdefs[k].ring)
        return (k * 3) % NUM_RINGS;
    return 0;
}

// Two rooms: the avatar's, holding a coin stack and a portal east, and one with a corpse and a
// rat, swallowed by the slime on its square.
GOLDEN goldenFile()
{
    GOLDEN g;
    g.i32("level", 4);
    g.i32("delusion", 37);
    g.i32("wasdeluded", 38);
    g.i32("finalpax", 1);
    for (int k = 0; k < NUM_ITEMS; k++) {
        // Identifies kinds 1, 4, 7 and so on, so a shift by one kind shows up.
        g.i32("ided" + std::to_string(k), k % 3 == 1);
        g.i32("class" + std::to_string(k), identClass(k));
    }
    g.pos("portal0", 4, 3, 2, 0);
    g.i32("portal0.dir", 1);
    g.pos("portal1", 5, 1, 3, 1);
    g.i32("portal1.dir", 2);
    g.i32("rooms", 2);

    room(g, "room0", 0, 5, ROOMTYPE_VILLAGE, 5, 4);
    g.i32("room0.items", 1);
    item(g, "coins", ITEM_GOLD, 17, -1, 902, 33, false, true, MOB_NONE, 3, 3, 0, 0);
    g.i32("room0.mobs", 1);
    creature(g, "avatar", MOB_AVATAR, 20, 0, false);
    // The count of carried items follows its creature directly, and the items themselves come
    // before the next creature or list.
    g.i32("avatar.carried", 2);
    // Carried items have room -1 but keep coordinates of their own, which must come back
    // unchanged.
    item(g, "sword", ITEM_LONG_SWORD, 1, -1, 903, 44, true, false, MOB_NONE, 51, 52, 2, -1);
    item(g, "poison", ITEM_POISON, 2, 23, 904, 45, false, true, MOB_KOBOLD, 53, 54, 3, -1);
    g.i32("room0.portals", 1);
    // The portals of the two rooms join the same two squares in opposite directions, with four
    // different angles.
    g.pos("room0.portal.src", 4, 2, 0, 0);
    g.pos("room0.portal.dst", 0, 1, 1, 1);
    squares(g, "room0", 5, 4, 1);
    colourAndTransform(g, "room0", 12);

    room(g, "room1", 1, 6, ROOMTYPE_DEPTH2, 6, 3);
    g.i32("room1.items", 1);
    item(g, "corpse", ITEM_CORPSE, 1, -1, 905, 46, true, false, MOB_BAT, 4, 2, 1, 1);
    g.i32("room1.mobs", 2);
    creature(g, "rat", MOB_RAT, 60, 1, true);
    g.i32("rat.carried", 0);
    // What swallowed the rat, on its square: a swallowed creature alone is refused.
    creature(g, "slime", MOB_SLIME, 100, 1, false);
    g.i32("slime.carried", 0);
    g.i32("room1.portals", 1);
    g.pos("room1.portal.src", 0, 1, 2, 1);
    g.pos("room1.portal.dst", 4, 2, 3, 0);
    squares(g, "room1", 6, 3, 2);
    colourAndTransform(g, "room1", 70);

    const bool discovered[NUM_ROOMTYPES] = {1, 0, 1, 1, 0, 0, 1, 0};
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        g.i32("discovered" + std::to_string(t), discovered[t]);
        // The negation applies before the exclusive or. Type 0 gives 0 ^ 1 = 1 and type 2 gives 0
        // ^ 0 = 0, so the looted flags are not simply the opposite of the discovered ones.
        g.i32("looted" + std::to_string(t), !discovered[t] ^ (t % 3 == 0));
    }
    for (int s = 0; s < NUM_SPELLS; s++)
        g.i32("mana" + std::to_string(s), 3 + 11 * s);
    const bool quests[3] = {1, 0, 1};
    for (int q = 0; q < 3; q++)
        g.i32("quest" + std::to_string(q), quests[q]);
    return g;
}

void expectPos(const GOLDEN &g, const std::string &name, const POS &p)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(p.x(), g[name + ".x"]);
    EXPECT_EQ(p.y(), g[name + ".y"]);
    EXPECT_EQ(p.angle(), g[name + ".angle"]);
    EXPECT_EQ(p.roomId(), g[name + ".room"]);
}

// A failed ASSERT leaves only this helper, before the null item is used; the calling test goes on
// to its other checks. The same holds for creatures and rooms below.
void expectItem(const GOLDEN &g, const std::string &name, const ITEM *it)
{
    SCOPED_TRACE(name);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->getDefinition(), g[name + ".kind"]);
    expectPos(g, name + ".pos", it->getPos());
    EXPECT_EQ(it->getCount(), g[name + ".count"]);
    EXPECT_EQ(it->getTimer(), g[name + ".timer"]);
    EXPECT_EQ(it->getUID(), g[name + ".uid"]);
    EXPECT_EQ(it->getSpareInt(), g[name + ".spare"]);
    EXPECT_EQ(it->isBroken(), bool(g[name + ".broken"]));
    EXPECT_EQ(it->isEquipped(), bool(g[name + ".equipped"]));
    EXPECT_EQ(it->getMobType(), g[name + ".mobtype"]);
}

void expectCreature(const GOLDEN &g, const std::string &name, const MOB *mob)
{
    SCOPED_TRACE(name);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->getDefinition(), g[name + ".kind"]);
    expectPos(g, name + ".pos", mob->getPos());
    expectPos(g, name + ".meditate", mob->getMeditatePos());
    expectPos(g, name + ".target", mob->getTarget());
    expectPos(g, name + ".home", mob->getHome());
    EXPECT_EQ(mob->getHP(), g[name + ".hp"]);
    EXPECT_EQ(mob->getMP(), g[name + ".mp"]);
    EXPECT_EQ(int32_t(mob->getAIState()), g[name + ".aistate"]);
    EXPECT_EQ(mob->getFleeCount(), g[name + ".flee"]);
    EXPECT_EQ(mob->getBoredom(), g[name + ".boredom"]);
    EXPECT_EQ(mob->getSpareCountdown(), g[name + ".countdown"]);
    EXPECT_EQ(mob->getNumDeaths(), g[name + ".deaths"]);
    EXPECT_EQ(mob->getUID(), g[name + ".uid"]);
    EXPECT_EQ(int32_t(mob->getSpareWord()), g[name + ".spareword"]);
    EXPECT_EQ(mob->getSearchPower(), g[name + ".search"]);
    EXPECT_EQ(mob->isSwallowed(), bool(g[name + ".swallowed"]));
    EXPECT_EQ(mob->angeredByYell(), bool(g[name + ".angered"]));
    EXPECT_EQ(mob->spareFlagA(), bool(g[name + ".spareA"]));
    EXPECT_EQ(mob->sawAvatarDie(), bool(g[name + ".sawdie"]));
    EXPECT_EQ(mob->spareFlagB(), bool(g[name + ".spareB"]));
    for (int i = 0; i < NUM_YELLS; i++) {
        EXPECT_EQ(mob->heardYell(YELL_NAMES(i)), bool(g[name + ".heard" + std::to_string(i)]));
        EXPECT_EQ(mob->heardYellHere(YELL_NAMES(i)), bool(g[name + ".here" + std::to_string(i)]));
    }
    // Only the number of carried items is compared here; the test checks the items one by one with
    // expectItem.
    EXPECT_EQ(mob->inventory().entries(), g[name + ".carried"]);
}

void expectRoom(const GOLDEN &g, const std::string &name, const ROOM *r)
{
    SCOPED_TRACE(name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getId(), g[name + ".id"]);
    EXPECT_EQ(r->getDepth(), g[name + ".depth"]);
    EXPECT_EQ(r->getType(), g[name + ".type"]);
    // The size is asserted, not just expected, because the loop below turns it into coordinates
    // and field names.
    ASSERT_EQ(r->getWidth(), g[name + ".w"]);
    ASSERT_EQ(r->getHeight(), g[name + ".h"]);
    EXPECT_EQ(r->items().entries(), g[name + ".items"]);
    EXPECT_EQ(r->mobs().entries(), g[name + ".mobs"]);
    // Stops here on a wrong count, since the next lines read portal 0.
    ASSERT_EQ(r->portals().entries(), g[name + ".portals"]);
    expectPos(g, name + ".portal.src", r->portals()(0).mySrc);
    expectPos(g, name + ".portal.dst", r->portals()(0).myDst);
    for (int i = 0; i < r->getWidth() * r->getHeight(); i++) {
        // Squares are numbered row by row: in a room 5 wide, number 7 is x = 2, y = 1.
        int x = i % r->getWidth(), y = i / r->getWidth();
        EXPECT_EQ(r->getTile(x, y), g[name + ".tile" + std::to_string(i)]) << i;
        EXPECT_EQ(r->getFlag(x, y), g[name + ".flag" + std::to_string(i)]) << i;
    }
    for (int c = 0; c < 3; c++)
        EXPECT_EQ(r->getColour()[c], g[name + ".colour" + std::to_string(c)]);
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(r->getTransform()[t], g[name + ".transform" + std::to_string(t)]);
}

} // namespace

class GoldenSaveTest : public ::testing::Test
{
  protected:
    // Loading writes to global variables, so they are reset before the test and again after it to
    // keep the golden values from reaching other tests.
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_F(GoldenSaveTest, AHandWrittenFileLoadsFieldByFieldAndIsWrittenBackByteForByte)
{
    const GOLDEN g = goldenFile();
    const char *why = nullptr;
    // If the file is refused, the reason comes back through the second argument and is printed by
    // the ASSERT below.
    std::unique_ptr<MAP> map(MAP::loadFromBytes(g.bytes(), &why));
    ASSERT_NE(map, nullptr) << why;

    EXPECT_EQ(map->getLevel(), g["level"]);
    EXPECT_EQ(glbDelusion, g["delusion"]);
    EXPECT_EQ(glbWasDeluded, g["wasdeluded"]);
    EXPECT_EQ(glbFinalPax, bool(g["finalpax"]));
    for (int k = 0; k < NUM_ITEMS; k++) {
        EXPECT_EQ(glbItemIded[k], bool(g["ided" + std::to_string(k)])) << k;
        EXPECT_EQ(glbItemMagicClass[k], g["class" + std::to_string(k)]) << k;
    }
    for (int i = 0; i < 2; i++) {
        const std::string name = "portal" + std::to_string(i);
        expectPos(g, name, map->getUserPortal(i));
        EXPECT_EQ(map->getUserPortalDir(i), g[name + ".dir"]);
    }
    // Both rooms are fetched by index next, so a wrong count has to end the test.
    ASSERT_EQ(map->numRooms(), g["rooms"]);
    const ROOM *first = map->getRoom(0), *second = map->getRoom(1);
    expectRoom(g, "room0", first);
    expectRoom(g, "room1", second);
    expectItem(g, "coins", first->items()(0));
    expectCreature(g, "avatar", first->mobs()(0));
    expectItem(g, "sword", first->mobs()(0)->inventory()(0));
    expectItem(g, "poison", first->mobs()(0)->inventory()(1));
    expectItem(g, "corpse", second->items()(0));
    expectCreature(g, "rat", second->mobs()(0));
    expectCreature(g, "slime", second->mobs()(1));
    // The same object is required, not an equal one: the level's avatar is the creature held in
    // the first room's list.
    EXPECT_EQ(map->getAvatar(), first->mobs()(0));
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        EXPECT_EQ(glbRoomDiscovered[t], bool(g["discovered" + std::to_string(t)])) << t;
        EXPECT_EQ(glbRoomLooted[t], bool(g["looted" + std::to_string(t)])) << t;
    }
    for (int s = 0; s < NUM_SPELLS; s++)
        EXPECT_EQ(glbManaSpent[s], g["mana" + std::to_string(s)]) << s;
    for (int q = 0; q < 3; q++)
        EXPECT_EQ(glbQuestActive[q], bool(g["quest" + std::to_string(q)])) << q;

    // Writing everything back also covers the order and width of the fields, which the getters
    // above cannot show. With EXPECT_TRUE, a mismatch does not print both binary strings.
    EXPECT_TRUE(map->saveBytes() == g.bytes());

    // The ids of the file are taken: whatever is made next comes after the highest.
    std::unique_ptr<ITEM> fresh(ITEM::create(ITEM_APPLE));
    // The highest id in this list is the corpse's 905, so the new item must get at least 906; the
    // avatar's 28 and the rat's 68 lie far below.
    for (const char *id :
         {"coins.uid", "sword.uid", "poison.uid", "corpse.uid", "avatar.uid", "rat.uid"})
        EXPECT_GT(fresh->getUID(), g[id]) << id;
}
