// Definition tables: saved enumerator values, rows later rules rely on, and whole-table invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "defs/glbdef.h"

namespace
{

// Saved games hold these numbers; a reordered or inserted enumerator shifts them.
TEST(EnumValues, MatchTheSavedNumbers)
{
    // The int fields let enumerators of unrelated enum types share one table. The name serves only
    // to label a failure, since the comparison itself prints two bare numbers.
    struct Case {
        const char *name;
        int value, want;
    };
    // Each count is pinned next to a few members, mostly late ones, so an insertion shows as a
    // shift. A tile added before TILE_WALL turns its 17 into 18 and NUM_TILES into 38, while a
    // tile appended after TILE_DEADTREES (36) changes only the count.
    const Case cases[] = {
        {"NUM_TILES", NUM_TILES, 37},
        {"TILE_FLOOR", TILE_FLOOR, 4},
        {"TILE_WALL", TILE_WALL, 17},
        {"TILE_PROTOPORTAL", TILE_PROTOPORTAL, 24},
        {"TILE_DEADTREES", TILE_DEADTREES, 36},
        {"NUM_TRAPS", NUM_TRAPS, 7},
        {"NUM_ATTRS", NUM_ATTRS, 46},
        {"ATTR_LIGHTGREY", ATTR_LIGHTGREY, 28},
        {"ATTR_GREY", ATTR_GREY, 45},
        {"NUM_ROOMTYPES", NUM_ROOMTYPES, 8},
        {"ROOMTYPE_FINAL", ROOMTYPE_FINAL, 7},
        {"NUM_ELEMENTS", NUM_ELEMENTS, 7},
        {"ELEMENT_LIGHT", ELEMENT_LIGHT, 6},
        {"NUM_MOBS", NUM_MOBS, 16},
        {"MOB_RAT", MOB_RAT, 7},
        {"MOB_YETI", MOB_YETI, 15},
        {"NUM_ITEMS", NUM_ITEMS, 58},
        {"ITEM_INVULNERABLE", ITEM_INVULNERABLE, 15},
        {"ITEM_CRUDE_BOW", ITEM_CRUDE_BOW, 31},
        {"ITEM_CLOTHES", ITEM_CLOTHES, 44},
        {"ITEM_BOOK_SILENCE", ITEM_BOOK_SILENCE, 57},
        {"NUM_POTIONS", NUM_POTIONS, 7},
        {"NUM_RINGS", NUM_RINGS, 10},
        {"RING_SEARCHING", RING_SEARCHING, 7},
        {"NUM_SPELLS", NUM_SPELLS, 5},
        {"SPELL_FIRESTORM", SPELL_FIRESTORM, 4},
        {"NUM_GOSSIPS", NUM_GOSSIPS, 6},
        {"NUM_OPTIONS", NUM_OPTIONS, 5},
        {"OPTION_QUIT", OPTION_QUIT, 4},
        {"NUM_AIS", NUM_AIS, 13},
        {"AI_FLANK", AI_FLANK, 8},
        {"AI_RANGECOWARD", AI_RANGECOWARD, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT keeps the loop going, so one run lists each pinned number that
        // moved.
        EXPECT_EQ(c.value, c.want);
    }
}

// One expected row of the tile table. The cases below fill it by position, and five bools stand
// side by side, so reordering these fields would change what the rows mean without a compile
// error.
struct TileCase {
    TILE_NAMES tile;
    const char *name;
    bool walkable, transparent, diggable, seeadjacent, avoided;
    TILE_NAMES deludedtile;
};

TEST(TileTable, MovementSightAndDelusionOfKeyTiles)
{
    // The rows show that the flags are independent of each other: a door can be walked through but
    // not seen through, water the reverse, and a forest blocks sight yet has seeadjacent set.
    // TILE_NONE in the last column means the tile has no substitute.
    const TileCase cases[] = {
        {TILE_INVALID, "wall", false, false, false, false, false, TILE_NONE},
        {TILE_FLOOR, "floor", true, true, false, false, false, TILE_NONE},
        {TILE_TABLE, "wooden table", false, true, false, false, false, TILE_NONE},
        {TILE_DOOR, "door", true, false, false, false, false, TILE_NONE},
        {TILE_GRASS, "grass", true, true, false, false, false, TILE_SNOW},
        {TILE_FORGE, "forge", false, true, false, false, false, TILE_ALTAR},
        {TILE_WALL, "wall", false, false, true, false, false, TILE_WOODWALL},
        {TILE_WATER, "water", false, true, false, false, false, TILE_ICE},
        {TILE_ICE, "ice", true, true, false, false, true, TILE_NONE},
        {TILE_FOREST, "forest", true, false, false, true, false, TILE_DEADTREES},
        {TILE_SNOW, "snow covered ground", true, true, false, false, false, TILE_NONE},
        {TILE_SNOWYPASS, "snowy pass", false, false, false, false, false, TILE_NONE},
    };
    for (const TileCase &c : cases) {
        // The enumerator is the row index, so the rows of glb_tiledefs must stand in the same
        // order as TILE_NAMES.
        const TILE_DEF &def = glb_tiledefs[c.tile];
        // The number goes into the trace because names are not unique: TILE_INVALID and TILE_WALL
        // are both called "wall".
        SCOPED_TRACE(std::string("tile ") + std::to_string(c.tile) + " " + c.name);
        EXPECT_STREQ(def.name, c.name);
        EXPECT_EQ(def.walkable, c.walkable);
        EXPECT_EQ(def.transparent, c.transparent);
        EXPECT_EQ(def.diggable, c.diggable);
        EXPECT_EQ(def.seeadjacent, c.seeadjacent);
        EXPECT_EQ(def.avoided, c.avoided);
        EXPECT_EQ(def.deludedtile, c.deludedtile);
    }
    EXPECT_STREQ(glb_tiledefs[TILE_SNOW].name, "snow covered ground");
    // TileCase has no roomcolour field, so the flag is checked apart from the loop.
    EXPECT_TRUE(glb_tiledefs[TILE_WALL].roomcolour);
}

TEST(TileTable, InvalidTileHasNoFlagAtAll)
{
    const TILE_DEF &def = glb_tiledefs[TILE_INVALID];
    // This takes in phaseable, roomcolour and notable, which TileCase leaves out. The flags are
    // joined into one condition, so a failure does not tell which of them is set.
    EXPECT_FALSE(def.walkable || def.transparent || def.phaseable || def.diggable ||
                 def.roomcolour || def.notable || def.seeadjacent || def.avoided);
}

TEST(TileTable, EveryRowIsNamedAndRefersToValidEntries)
{
    for (int t = 0; t < NUM_TILES; t++) {
        const TILE_DEF &def = glb_tiledefs[t];
        SCOPED_TRACE("tile " + std::to_string(t));
        // A missing name ends the whole test at that row, while the checks after it only record a
        // failure and go on.
        ASSERT_NE(def.name, nullptr);
        EXPECT_LT(def.attr, NUM_ATTRS);
        EXPECT_LT(def.deludedtile, NUM_TILES);
        // The substitute is used as an index into the same table just below. Grass gives
        // TILE_SNOW, whose own entry is TILE_NONE, so it passes. A tile without a substitute leads
        // to the TILE_NONE row, which therefore has to hold TILE_NONE itself.
        EXPECT_NE(def.deludedtile, TILE_INVALID);
        // A delusion is one substitution, never a chain.
        EXPECT_EQ(glb_tiledefs[def.deludedtile].deludedtile, TILE_NONE);
    }
}

// Dice of fewer than two sides roll differently from their distribution; no row may have them.
void expectSoundDice(const DICE &dice)
{
    // Zero dice are allowed, as a row may deal a flat bonus or nothing. In that case the number of
    // sides is not looked at, which lets {0, 0, 1} pass.
    EXPECT_GE(dice.myNumber, 0);
    if (dice.myNumber > 0) {
        EXPECT_GE(dice.mySides, 2);
    }
}

TEST(TrapTable, RowsAreValidAndTheSpecialTrapsHandOverTheirItems)
{
    for (int t = 0; t < NUM_TRAPS; t++) {
        const TRAP_DEF &def = glb_trapdefs[t];
        SCOPED_TRACE("trap " + std::to_string(t));
        ASSERT_NE(def.name, nullptr);
        EXPECT_LT(def.attr, NUM_ATTRS);
        EXPECT_LT(def.element, NUM_ELEMENTS);
        EXPECT_LT(def.item, NUM_ITEMS);
        expectSoundDice(def.damage);
    }
    // The light trap does no harm by itself: with no dice and no bonus, what it hands over is
    // ITEM_BLIND. Both parts are checked because a bonus alone would still do damage.
    const TRAP_DEF &light = glb_trapdefs[TRAP_LIGHT];
    EXPECT_EQ(light.damage.myNumber, 0);
    EXPECT_EQ(light.damage.myBonus, 0);
    EXPECT_EQ(light.element, ELEMENT_LIGHT);
    EXPECT_EQ(light.item, ITEM_BLIND);
    EXPECT_EQ(glb_trapdefs[TRAP_ARROW].item, ITEM_ARROW);
    EXPECT_STREQ(glb_trapdefs[TRAP_SPIKEDPIT].name, "spiked pit trap");
}

TEST(AttrTable, OnlyThePulseColoursPulse)
{
    for (int a = 0; a < NUM_ATTRS; a++) {
        SCOPED_TRACE("attr " + std::to_string(a));
        bool wantPulse = a == ATTR_PULSE_BLUE || a == ATTR_PULSE_ORANGE || a == ATTR_PULSE_FIRE;
        // The comparison works both ways: the three pulse colours must have the flag and every
        // other attribute must lack it. A new pulsing colour has to be added to wantPulse.
        EXPECT_EQ(glb_attrdefs[a].pulse, wantPulse);
    }
    const ATTR_DEF &fire = glb_attrdefs[ATTR_PULSE_FIRE];
    EXPECT_EQ(fire.fg[0], 192);
    EXPECT_EQ(fire.fg[1], 128);
    EXPECT_EQ(fire.fg[2], 64);
    const ATTR_DEF &sky = glb_attrdefs[ATTR_BLACK_ON_SKY];
    EXPECT_EQ(sky.bg[0], 64);
    EXPECT_EQ(sky.bg[1], 196);
    EXPECT_EQ(sky.bg[2], 255);
    // The OR of the three channels is zero only if each of them is zero, so this one line checks
    // for a fully black foreground.
    EXPECT_EQ(sky.fg[0] | sky.fg[1] | sky.fg[2], 0);
}

// Counts the entries before the ITEM_NONE that ends the list; the end mark is not counted. There
// is no other bound, so the pointer must not be null and each list must carry the mark. For
// ROOMTYPE_DEPTH3 it passes a short sword, studded leather and a crude bow, and returns 3.
int guaranteedCount(const ROOMTYPE_DEF &def)
{
    int n = 0;
    while (def.guaranteed[n] != ITEM_NONE) {
        n++;
    }
    return n;
}

TEST(RoomTypeTable, VillageAndFinalRoomsAddNothingAndHoldNoPortals)
{
    for (ROOMTYPE_NAMES t : {ROOMTYPE_VILLAGE, ROOMTYPE_FINAL}) {
        const ROOMTYPE_DEF &def = glb_roomtypedefs[t];
        SCOPED_TRACE(def.prefix);
        // One sum stands for three checks, which relies on none of the minimums being negative.
        EXPECT_EQ(def.mingold + def.minitems + def.minmobs, 0);
        EXPECT_FALSE(def.portalwalls);
        // A count of 0 means the list exists but begins with ITEM_NONE; a null pointer would not
        // do for an empty list.
        EXPECT_EQ(guaranteedCount(def), 0);
        EXPECT_EQ(def.depth, 0);
    }
    EXPECT_FALSE(glb_roomtypedefs[ROOMTYPE_VILLAGE].flipok);
    EXPECT_STREQ(glb_roomtypedefs[ROOMTYPE_VILLAGE].prefix, "village");
}

TEST(RoomTypeTable, DungeonDepthsRiseAndStockTheirBlocks)
{
    for (int t = ROOMTYPE_DEPTH1; t <= ROOMTYPE_DEPTH5; t++) {
        const ROOMTYPE_DEF &def = glb_roomtypedefs[t];
        SCOPED_TRACE("room type " + std::to_string(t));
        // The loop needs the five depth enumerators to be consecutive and in rising order. Depth
        // counts from 1, so ROOMTYPE_DEPTH1 gives 0 + 1 = 1 and ROOMTYPE_DEPTH5 gives 4 + 1 = 5,
        // leaving 0 for the village and the final room.
        EXPECT_EQ(def.depth, t - ROOMTYPE_DEPTH1 + 1);
        EXPECT_STREQ(def.prefix, "r");
        EXPECT_TRUE(def.portalwalls);
        EXPECT_EQ(def.lootchance, 5);
    }
    const ROOMTYPE_DEF &depth3 = glb_roomtypedefs[ROOMTYPE_DEPTH3];
    // This has to be an ASSERT: with a shorter list, the indices 0 to 2 below would reach the end
    // mark or go past it.
    ASSERT_EQ(guaranteedCount(depth3), 3);
    EXPECT_EQ(depth3.guaranteed[0], ITEM_SHORT_SWORD);
    EXPECT_EQ(depth3.guaranteed[1], ITEM_STUDDED_LEATHER);
    EXPECT_EQ(depth3.guaranteed[2], ITEM_CRUDE_BOW);
    EXPECT_EQ(glb_roomtypedefs[ROOMTYPE_FINAL].lootitem, ITEM_BOOK_SILENCE);
}

// Relies on the books being consecutive enumerators. ITEM_BOOK_SILENCE is 57, the last item, so a
// book added after it must also move the upper limit here.
bool isBook(ITEM_NAMES item)
{
    return item >= ITEM_BOOK_SECRETS && item <= ITEM_BOOK_SILENCE;
}

TEST(RoomTypeTable, LootIsABookAndGuaranteedItemsAreValidGear)
{
    for (int t = 0; t < NUM_ROOMTYPES; t++) {
        const ROOMTYPE_DEF &def = glb_roomtypedefs[t];
        SCOPED_TRACE("room type " + std::to_string(t));
        ASSERT_NE(def.prefix, nullptr);
        // Checked before the loop below, because guaranteedCount reads through this pointer at
        // once.
        ASSERT_NE(def.guaranteed, nullptr);
        EXPECT_TRUE(def.lootitem == ITEM_NONE || isBook(def.lootitem));
        // Compares two truth values, so loot item and chance must be set together: a room with a
        // chance of 5 has to name an item, and one without an item must have a chance of 0.
        EXPECT_EQ(def.lootitem == ITEM_NONE, def.lootchance == 0);
        for (int i = 0; i < guaranteedCount(def); i++) {
            EXPECT_LT(def.guaranteed[i], NUM_ITEMS);
            // Rows flagged as status are conditions put on a creature, not things that could lie
            // in a room.
            EXPECT_FALSE(glb_itemdefs[def.guaranteed[i]].status);
        }
    }
}

// One expected melee attack. The dice are given as number, sides and bonus, so {1, 4, 6} means one
// four-sided die plus 6, a result from 7 to 10.
struct MobCase {
    MOB_NAMES mob;
    const char *name;
    DICE melee;
    int meleechance;
    ITEM_NAMES meleeitem;
    ELEMENT_NAMES meleeelement;
    int level;
};

TEST(MobTable, AttacksOfKindsTheRulesSingleOut)
{
    // The rows cover the different mixes of effects: the slime has an element but no item, the
    // spider and the icebeast have both, and the yeti has only a high bonus. The avatar and the
    // kobold use no dice, just a flat 1.
    const MobCase cases[] = {
        {MOB_AVATAR, "You", {0, 0, 1}, 75, ITEM_NONE, ELEMENT_PHYSICAL, 0},
        {MOB_HEALER, "healer", {1, 6, 0}, 50, ITEM_NONE, ELEMENT_PHYSICAL, 0},
        {MOB_RAT, "rat", {1, 4, 0}, 50, ITEM_NONE, ELEMENT_PHYSICAL, 1},
        {MOB_KOBOLD, "kobold", {0, 0, 1}, 100, ITEM_NONE, ELEMENT_PHYSICAL, 2},
        {MOB_SLIME, "slime", {1, 3, 2}, 75, ITEM_NONE, ELEMENT_ACID, 3},
        {MOB_SPIDER, "spider", {0, 0, 1}, 75, ITEM_POISON, ELEMENT_POISON, 3},
        {MOB_ICEBEAST, "icebeast", {1, 4, 6}, 75, ITEM_SLOW, ELEMENT_COLD, 4},
        {MOB_YETI, "yeti", {1, 4, 10}, 75, ITEM_NONE, ELEMENT_PHYSICAL, 5},
    };
    for (const MobCase &c : cases) {
        const MOB_DEF &def = glb_mobdefs[c.mob];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(def.name, c.name);
        // The dice are compared part by part, so a failure shows whether number, sides or bonus is
        // off.
        EXPECT_EQ(def.meleedice.myNumber, c.melee.myNumber);
        EXPECT_EQ(def.meleedice.mySides, c.melee.mySides);
        EXPECT_EQ(def.meleedice.myBonus, c.melee.myBonus);
        EXPECT_EQ(def.meleechance, c.meleechance);
        EXPECT_EQ(def.meleeitem, c.meleeitem);
        EXPECT_EQ(def.meleeelement, c.meleeelement);
        EXPECT_EQ(def.level, c.level);
    }
}

TEST(MobTable, RangedKindsAndTheAvatar)
{
    const MOB_DEF &dragon = glb_mobdefs[MOB_DRAGON];
    EXPECT_TRUE(dragon.hasranged);
    EXPECT_EQ(dragon.rangedelement, ELEMENT_COLD);
    EXPECT_EQ(dragon.rangedrange, 5);
    EXPECT_STREQ(dragon.rangedverb, "freeze");
    EXPECT_STREQ(glb_mobdefs[MOB_LICH].rangedweapon, "cast death bolt");
    EXPECT_TRUE(glb_mobdefs[MOB_BAT].fast);
    EXPECT_TRUE(glb_mobdefs[MOB_SLIME].breeder);

    const MOB_DEF &avatar = glb_mobdefs[MOB_AVATAR];
    EXPECT_EQ(avatar.maxhp, 50);
    EXPECT_EQ(avatar.maxmp, 50);
    // The avatar counts as a villager but does not turn into an orc, so the villager flag alone
    // must not be taken as a sign of the delusion.
    EXPECT_TRUE(avatar.villager);
    EXPECT_FALSE(avatar.deludedorc);
    EXPECT_EQ(avatar.ai, AI_NONE);
}

TEST(MobTable, ExactlyTheFiveVillagersTurnIntoOrcs)
{
    for (int m = 0; m < NUM_MOBS; m++) {
        const MOB_DEF &def = glb_mobdefs[m];
        SCOPED_TRACE("mob " + std::to_string(m));
        // Depends on the townsfolk being consecutive, from MOB_FLETCHER to MOB_FARMER. A mob
        // inserted between them would be expected to turn into an orc and to have AI_HOMEBODY as
        // well.
        bool townsfolk = m >= MOB_FLETCHER && m <= MOB_FARMER;
        EXPECT_EQ(def.deludedorc, townsfolk);
        EXPECT_EQ(def.ai == AI_HOMEBODY, townsfolk);
        if (def.deludedorc) {
            // This holds in one direction only: each mob that turns is a villager, but the avatar
            // is a villager that does not turn.
            EXPECT_TRUE(def.villager);
            EXPECT_EQ(def.deludedsymbol, 'o');
        } else {
            // Mobs that never turn must keep the filler values '!' and light grey, so a row with a
            // deluded look but without the flag is caught.
            EXPECT_EQ(def.deludedsymbol, '!');
            EXPECT_EQ(def.deludedattr, ATTR_LIGHTGREY);
        }
    }
}

TEST(MobTable, EveryRowIsValid)
{
    for (int m = 0; m < NUM_MOBS; m++) {
        const MOB_DEF &def = glb_mobdefs[m];
        SCOPED_TRACE("mob " + std::to_string(m));
        // Kinds without a ranged attack, and the MOB_NONE row, need these texts too; an unused one
        // may be empty but not null.
        for (const char *text :
             {def.name, def.meleeweapon, def.meleeverb, def.rangedweapon, def.rangedverb}) {
            EXPECT_NE(text, nullptr);
        }
        for (ATTR_NAMES attr : {def.attr, def.deludedattr, def.rangedattr}) {
            EXPECT_LT(attr, NUM_ATTRS);
        }
        EXPECT_LT(def.meleeelement, NUM_ELEMENTS);
        EXPECT_LT(def.rangedelement, NUM_ELEMENTS);
        EXPECT_LT(def.ai, NUM_AIS);
        EXPECT_LE(def.meleechance, 100);
        EXPECT_LE(def.rangedchance, 100);
        // A melee item is a condition given to the victim, such as ITEM_POISON from the spider or
        // ITEM_SLOW from the icebeast. This is the opposite of the guaranteed room items, which
        // must not be conditions.
        EXPECT_TRUE(def.meleeitem == ITEM_NONE || glb_itemdefs[def.meleeitem].status);
        expectSoundDice(def.meleedice);
        expectSoundDice(def.rangeddice);
        // Only the kinds the dungeon makes at random are kept out of shallower rooms.
        if (def.villager || m == MOB_NONE) {
            EXPECT_EQ(def.level, 0);
        } else {
            EXPECT_GE(def.level, 1);
        }
    }
}

// One expected item row, filled by position. The seven ints after the item are easy to swap, so
// new rows must follow this order.
struct ItemCase {
    ITEM_NAMES item;
    int count, timer, meleespread, meleebonus, accuracy, ac, repaircost;
};

TEST(ItemTable, ValuesTheRulesOfUseRelyOn)
{
    // Gear and arrows hold a timer of -1, while hasted, poison and slow hold a positive one. The
    // knife, crystal sword, clothes, full platemail and yew bow are listed again in
    // EveryWeaponBowAndArmourRow, so a change to their shared numbers must be made in both places.
    const ItemCase cases[] = {
        {ITEM_ARROW, 12, -1, 0, 0, 0, 0, 0},
        {ITEM_HASTED, 1, 50, 0, 0, 0, 0, 0},
        {ITEM_POISON, 1, 10, 0, 0, 0, 0, 0},
        {ITEM_SLOW, 1, 4, 0, 0, 0, 0, 0},
        {ITEM_KITCHEN_KNIFE, 1, -1, 1, 1, 50, 0, 0},
        {ITEM_CRYSTAL_SWORD, 1, -1, 13, 23, 100, 0, 200},
        {ITEM_CLOTHES, 1, -1, 0, 0, 0, 1, 0},
        {ITEM_FULL_PLATEMAIL, 1, -1, 0, 0, 0, 300, 200},
        {ITEM_YEW_LONG_BOW, 1, -1, 0, 0, 0, 0, 100},
    };
    for (const ItemCase &c : cases) {
        const ITEM_DEF &def = glb_itemdefs[c.item];
        SCOPED_TRACE(def.name);
        EXPECT_EQ(def.count, c.count);
        EXPECT_EQ(def.timer, c.timer);
        EXPECT_EQ(def.meleespread, c.meleespread);
        EXPECT_EQ(def.meleebonus, c.meleebonus);
        EXPECT_EQ(def.accuracy, c.accuracy);
        EXPECT_EQ(def.ac, c.ac);
        EXPECT_EQ(def.repaircost, c.repaircost);
    }
    const ITEM_DEF &yew = glb_itemdefs[ITEM_YEW_LONG_BOW];
    EXPECT_EQ(yew.range, 7);
    EXPECT_EQ(yew.rangedspread, 6);
    EXPECT_EQ(yew.rangedroll, 12);
    EXPECT_EQ(yew.ammo, ITEM_ARROW);
    // The message is compared as stored, so the percent codes must appear unexpanded.
    EXPECT_STREQ(glb_itemdefs[ITEM_SLOW].gainmsg, "%r muscles slow.");
    EXPECT_STREQ(glb_itemdefs[ITEM_BLIND].lossmsg, "%S can see!");
}

// The appearance shuffle gives the potions classes 1..6 and the rings 1..9.
TEST(ItemTable, OneAppearancePerMagicClassButTheFirst)
{
    int potions = 0, rings = 0;
    for (int i = 0; i < NUM_ITEMS; i++) {
        const ITEM_DEF &def = glb_itemdefs[i];
        SCOPED_TRACE(def.name);
        if (def.potion || def.ring) {
            EXPECT_EQ(def.spawnweight, 10);
            // An item that was both would be counted in both totals below and could hide a missing
            // one.
            EXPECT_FALSE(def.potion && def.ring);
        }
        potions += def.potion;
        rings += def.ring;
    }
    // With 7 potion classes there must be 6 potion items, and with 10 ring classes 9 ring items.
    // Adding a class therefore means adding an item for it to appear as.
    EXPECT_EQ(potions, NUM_POTIONS - 1);
    EXPECT_EQ(rings, NUM_RINGS - 1);
}

TEST(ItemTable, EveryRowKeepsTheSharedDefaults)
{
    for (int i = 0; i < NUM_ITEMS; i++) {
        const ITEM_DEF &def = glb_itemdefs[i];
        SCOPED_TRACE("item " + std::to_string(i));
        ASSERT_NE(def.name, nullptr);
        EXPECT_STREQ(def.meleeverb, "hit");
        EXPECT_STREQ(def.rangedverb, "shoot");
        EXPECT_EQ(def.area, 1);
        EXPECT_FALSE(def.nostack);
        // Both messages are set or both are null; an item that announces its start must also
        // announce its end.
        EXPECT_EQ(def.gainmsg == nullptr, def.lossmsg == nullptr);
        EXPECT_LT(def.attr, NUM_ATTRS);
        EXPECT_GE(def.count, 1);
        // A bow is recognised by its spread or roll and not by its range, so that a stray range on
        // any other item is caught below. The crude bow, with spread 2 and roll 1, counts as one.
        bool bow = def.rangedspread != 0 || def.rangedroll != 0;
        if (!bow) {
            EXPECT_EQ(def.range, 0);
            EXPECT_EQ(def.rangedsymbol, '*');
            EXPECT_EQ(def.rangedattr, ATTR_LIGHTGREY);
            EXPECT_EQ(def.ammo, ITEM_NONE);
        }
        // Random creation must never hand out a condition.
        if (def.status) {
            EXPECT_EQ(def.spawnweight, 0);
        }
    }
}

TEST(RingTable, BonusesAndElements)
{
    for (int r = 0; r < NUM_RINGS; r++) {
        const RING_DEF &def = glb_ringdefs[r];
        SCOPED_TRACE("ring " + std::to_string(r));
        ASSERT_NE(def.name, nullptr);
        EXPECT_LT(def.element, NUM_ELEMENTS);
        // A resistance without an element could never apply.
        if (def.resist != 0) {
            EXPECT_NE(def.element, ELEMENT_NONE);
        }
    }
    // Negative numbers are intended: a vulnerability is a resistance below zero, and the magnetic
    // ring has a deflection below zero.
    EXPECT_EQ(glb_ringdefs[RING_VULNCOLD].resist, -25);
    EXPECT_EQ(glb_ringdefs[RING_RESISTPOISON].element, ELEMENT_POISON);
    EXPECT_EQ(glb_ringdefs[RING_MAGNETIC].deflection, -25);
    EXPECT_EQ(glb_ringdefs[RING_SEARCHING].resist | glb_ringdefs[RING_SEARCHING].deflection, 0);
}

TEST(SpellTable, CostsBooksAndAiming)
{
    struct Case {
        SPELL_NAMES spell;
        const char *name;
        int mana;
        ITEM_NAMES book;
        bool needsdirection;
    };
    // These five rows cover all NUM_SPELLS entries, but nothing ties the array to that count, so a
    // new spell needs its row added by hand.
    const Case cases[] = {
        {SPELL_NONE, "none", 0, ITEM_NONE, false},
        {SPELL_PORTAL, "Portal", 4, ITEM_BOOK_TRANSMIGRATION, true},
        {SPELL_FIREBALL, "Fireball", 4, ITEM_BOOK_CONFLAGRATION, true},
        {SPELL_HEAL, "Heal", 1, ITEM_BOOK_RECTIFICATION, false},
        {SPELL_FIRESTORM, "Firestorm", 10, ITEM_BOOK_INCINERATION, true},
    };
    for (const Case &c : cases) {
        const SPELL_DEF &def = glb_spelldefs[c.spell];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(def.name, c.name);
        EXPECT_EQ(def.mana, c.mana);
        EXPECT_EQ(def.book, c.book);
        EXPECT_EQ(def.needsdirection, c.needsdirection);
    }
}

TEST(NameTables, EveryStringIsPresentAndTheMenuReadsInOrder)
{
    // Pairs a name table with its length, because the length is lost once an array is held as a
    // pointer.
    struct Table {
        const char *what;
        const char *const *names;
        int count;
    };
    const Table tables[] = {
        {"elements", glb_elementdefs, NUM_ELEMENTS},
        {"potions", glb_potiondefs, NUM_POTIONS},
        {"gossip", glb_gossipdefs, NUM_GOSSIPS},
        {"options", glb_optiondefs, NUM_OPTIONS},
    };
    for (const Table &t : tables) {
        SCOPED_TRACE(t.what);
        for (int i = 0; i < t.count; i++) {
            // Stops the test before strlen would read through a null pointer. The index is added
            // to the message because the trace names only the table.
            ASSERT_NE(t.names[i], nullptr) << i;
            EXPECT_GT(std::strlen(t.names[i]), 0u) << i;
        }
    }
    EXPECT_STREQ(glb_elementdefs[ELEMENT_COLD], "cold");
    EXPECT_STREQ(glb_potiondefs[POTION_JUICE], "fruit juice");
    EXPECT_STREQ(glb_gossipdefs[GOSSIP_IMPASS], "impass");
    // The loop below runs to NUM_OPTIONS, now 5, so a new option needs its text here or the loop
    // reads past this array. The position is the option's value: "Quit" stands at 4, as
    // OPTION_QUIT does.
    const char *menu[] = {"Instructions", "Play", "Toggle Coins", "Toggle Full Screen", "Quit"};
    for (int i = 0; i < NUM_OPTIONS; i++) {
        EXPECT_STREQ(glb_optiondefs[i], menu[i]);
    }
}

} // namespace

// Each row of the gear a player compares, so that one wrong number in any of them shows.
TEST(ItemTable, EveryWeaponBowAndArmourRow)
{
    struct Melee {
        ITEM_NAMES item;
        int spread, bonus, accuracy, repair;
    };
    // Ordered from weakest to strongest: spread never falls, and bonus rises with each row. Only
    // the kitchen knife has an accuracy below 100.
    const Melee melee[] = {
        {ITEM_KITCHEN_KNIFE, 1, 1, 50, 0},       {ITEM_STONE_DAGGER, 1, 2, 100, 0},
        {ITEM_BRONZE_SHORT_SWORD, 3, 3, 100, 20}, {ITEM_STAFF, 4, 5, 100, 35},
        {ITEM_SHORT_SWORD, 5, 7, 100, 50},       {ITEM_MACE, 8, 10, 100, 75},
        {ITEM_LONG_SWORD, 9, 15, 100, 100},      {ITEM_WARHAMMER, 12, 18, 100, 150},
        {ITEM_CRYSTAL_SWORD, 13, 23, 100, 200},
    };
    for (const Melee &c : melee) {
        const ITEM_DEF &def = glb_itemdefs[c.item];
        SCOPED_TRACE(def.name);
        EXPECT_EQ(def.meleespread, c.spread);
        EXPECT_EQ(def.meleebonus, c.bonus);
        EXPECT_EQ(def.accuracy, c.accuracy);
        EXPECT_EQ(def.repaircost, c.repair);
    }
    struct Bow {
        ITEM_NAMES item;
        int range, spread, roll, repair;
    };
    const Bow bows[] = {
        {ITEM_CRUDE_BOW, 5, 2, 1, 10},
        {ITEM_SHORT_BOW, 5, 3, 3, 20},
        {ITEM_LONG_BOW, 6, 4, 8, 40},
        {ITEM_YEW_LONG_BOW, 7, 6, 12, 100},
    };
    for (const Bow &c : bows) {
        const ITEM_DEF &def = glb_itemdefs[c.item];
        SCOPED_TRACE(def.name);
        EXPECT_EQ(def.range, c.range);
        EXPECT_EQ(def.rangedspread, c.spread);
        EXPECT_EQ(def.rangedroll, c.roll);
        EXPECT_EQ(def.area, 1);
        // The ammunition is the same for all four bows, so it is checked here and has no column in
        // Bow.
        EXPECT_EQ(def.ammo, ITEM_ARROW);
        EXPECT_EQ(def.repaircost, c.repair);
    }
    struct Armour {
        ITEM_NAMES item;
        int ac, repair;
    };
    // Armour class rises with each row from 1 to 300, and apart from the clothes the repair cost
    // rises with it.
    const Armour armour[] = {
        {ITEM_CLOTHES, 1, 0},          {ITEM_LEATHER_ARMOUR, 25, 10}, {ITEM_STUDDED_LEATHER, 50, 20},
        {ITEM_RING_MAIL, 75, 35},      {ITEM_CHAIN_MAIL, 100, 50},    {ITEM_BREAST_PLATE, 150, 75},
        {ITEM_PLATEMAIL, 200, 100},    {ITEM_FULL_PLATEMAIL, 300, 200},
    };
    for (const Armour &c : armour) {
        const ITEM_DEF &def = glb_itemdefs[c.item];
        SCOPED_TRACE(def.name);
        EXPECT_EQ(def.ac, c.ac);
        EXPECT_EQ(def.repaircost, c.repair);
    }
}

TEST(RingTable, EveryRow)
{
    struct Ring {
        RING_NAMES ring;
        const char *name;
        int resist, deflection;
        ELEMENT_NAMES element;
    };
    // All ten ring kinds are listed. Only rings with a resistance name an element; the two that
    // alter deflection hold ELEMENT_NONE, like the plain ring and the ring of searching.
    const Ring rings[] = {
        {RING_PLAIN, "plain ring", 0, 0, ELEMENT_NONE},
        {RING_RESISTCOLD, "ring of cold resistance", 50, 0, ELEMENT_COLD},
        {RING_VULNCOLD, "ring of cold vulnerability", -25, 0, ELEMENT_COLD},
        {RING_RESISTACID, "ring of acid resistance", 50, 0, ELEMENT_ACID},
        {RING_VULNACID, "ring of acid vulnerability", -25, 0, ELEMENT_ACID},
        {RING_DEFLECTION, "ring of deflection", 0, 50, ELEMENT_NONE},
        {RING_MAGNETIC, "magnetic ring", 0, -25, ELEMENT_NONE},
        {RING_SEARCHING, "ring of searching", 0, 0, ELEMENT_NONE},
        {RING_RESISTPOISON, "ring of poison resistance", 50, 0, ELEMENT_POISON},
        {RING_VULNPOISON, "ring of poison vulnerability", -25, 0, ELEMENT_POISON},
    };
    for (const Ring &c : rings) {
        const RING_DEF &def = glb_ringdefs[c.ring];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(def.name, c.name);
        EXPECT_EQ(def.resist, c.resist);
        EXPECT_EQ(def.deflection, c.deflection);
        EXPECT_EQ(def.element, c.element);
    }
}
