// The item kind table, one row per ITEM_NAMES value.
#include "defs/items.h"

#include <iterator>

namespace
{

// Builds the constant table of item kinds while compiling. Each row starts with a call to item(),
// which fills the common columns and unpacks the flag bits; it may then pass through msgs, melee,
// bow or armour, each of which returns an altered copy. The finished Row converts itself to an
// ITEM_DEF as it enters the array. Rows are looked up by ITEM_NAMES value, so their order is part
// of the data.
enum : unsigned {
    // Each flag needs a bit of its own, since rows join them with | and item() tests them singly.
    // The bit numbers need not match the layout of ITEM_DEF, because the fields are set by name.
    STATUS = 1u << 0,
    SINGLE = 1u << 1,
    FOOD = 1u << 2,
    POTION = 1u << 3,
    RING = 1u << 4,
    NOSTACK = 1u << 6,
    STARTSBROKEN = 1u << 7,
    ONLYONE = 1u << 8,
};

// A row starts from the columns every kind has; weapons, bows, armour and conditions add theirs.
struct Row {
    ITEM_DEF def;

    // Works on a copy and returns it, as the other builders do, so calls can be chained on a
    // temporary within a constant expression. Only the pointers are stored, so the texts must last
    // as long as the table; string literals do. Kinds that skip this call keep null messages.
    constexpr Row msgs(const char *gain, const char *loss) const
    {
        Row r = *this;
        r.def.gainmsg = gain;
        r.def.lossmsg = loss;
        return r;
    }

    // The short sword's (5, 7, 100, 50) means a roll on 0..10 plus 7, so 7 to 17 damage, with
    // accuracy 100 and a repair cost of 50.
    constexpr Row melee(std::uint8_t spread, std::uint8_t bonus, std::uint8_t accuracy,
                        std::int16_t repaircost) const
    {
        Row r = *this;
        r.def.meleespread = spread;
        r.def.meleebonus = bonus;
        r.def.accuracy = accuracy;
        // The melee, bow and armour builders all write this one field, so if two were chained the
        // later cost would win.
        r.def.repaircost = repaircost;
        return r;
    }

    // The long bow's spread of 4 and roll of 8 give 0..8 plus the best of three rolls on 0..8, so
    // 0 to 16 damage. The area, missile look and ammunition replace the defaults set by item().
    constexpr Row bow(std::uint8_t range, std::uint8_t spread, std::uint8_t roll, std::uint8_t area,
                      unsigned char symbol, ATTR_NAMES attr, ITEM_NAMES ammo,
                      std::int16_t repaircost) const
    {
        Row r = *this;
        r.def.range = range;
        r.def.rangedspread = spread;
        r.def.rangedroll = roll;
        r.def.area = area;
        r.def.rangedsymbol = symbol;
        r.def.rangedattr = attr;
        r.def.ammo = ammo;
        r.def.repaircost = repaircost;
        return r;
    }

    // An ac of zero would leave the kind no armour at all, so even plain clothes are given 1.
    constexpr Row armour(std::int16_t ac, std::int16_t repaircost) const
    {
        Row r = *this;
        r.def.ac = ac;
        r.def.repaircost = repaircost;
        return r;
    }

    // Must stay implicit: the table's elements are ITEM_DEF, and each is initialised straight from
    // a Row.
    constexpr operator ITEM_DEF() const { return def; }
};

// Four plain numbers follow the colour: stack size, timer, spawn weight and least depth. They
// convert freely among themselves, so a swapped pair compiles; Hasted's 1, 50, 0, 0 is a stack of
// one lasting 50 heartbeats.
constexpr Row item(const char *name, unsigned char symbol, ATTR_NAMES attr, std::uint8_t count,
                   std::int16_t timer, std::int16_t spawnweight, std::int16_t level, unsigned flags)
{
    // Zeroes every column first, so a kind is no weapon, bow or armour and has no messages until a
    // builder says otherwise.
    ITEM_DEF def{};
    def.name = name;
    // No builder changes the verbs, so every kind has these two and neither is ever null.
    def.meleeverb = "hit";
    def.rangedverb = "shoot";
    def.timer = timer;
    def.spawnweight = spawnweight;
    def.level = level;
    def.symbol = symbol;
    def.attr = attr;
    def.count = count;
    // Defaults for kinds that are not bows; bow() overwrites these four.
    def.area = 1;
    def.rangedsymbol = '*';
    def.rangedattr = ATTR_LIGHTGREY;
    def.ammo = ITEM_NONE;
    // Each mask becomes a bool: STATUS | SINGLE is 3, which sets these first two fields and leaves
    // the rest false.
    def.status = (flags & STATUS) != 0;
    def.single = (flags & SINGLE) != 0;
    def.food = (flags & FOOD) != 0;
    def.potion = (flags & POTION) != 0;
    def.ring = (flags & RING) != 0;
    def.nostack = (flags & NOSTACK) != 0;
    def.startsbroken = (flags & STARTSBROKEN) != 0;
    def.onlyone = (flags & ONLYONE) != 0;
    return Row{def};
}

// For equipment that starts broken and is kept one to a creature. The kitchen knife, stone dagger
// and clothes take ONLYONE alone, and they are also the gear with a repair cost of 0.
constexpr unsigned GEAR = STARTSBROKEN | ONLYONE;

} // namespace

// A new kind needs its row at the same position as its enumerator, because the comment above each
// row is not checked.
constexpr ITEM_DEF glb_itemdefs[] = {
    // ITEM_NONE
    item("Programming Error", '!', ATTR_WHITE, 1, -1, 0, 0, 0),
    // ITEM_CORPSE
    item("corpse", '%', ATTR_DARKRED, 1, -1, 0, 0, 0),
    // ITEM_GOLD
    item("gold coin", '$', ATTR_YELLOW, 1, -1, 0, 0, 0),
    // ITEM_ARROW
    item("arrow", '/', ATTR_TAN, 12, -1, 0, 0, 0),
    // ITEM_HASTED
    item("Hasted", '!', ATTR_GREEN, 1, 50, 0, 0, STATUS).msgs("%S <speed> up!", "%S <slow> down."),
    // ITEM_BLIND
    item("Blinded", '&', ATTR_CYAN, 1, 10, 0, 0, STATUS | SINGLE)
        .msgs("%S <be> blinded!", "%S can see!"),
    // ITEM_ENRAGED
    item("Enraged", '&', ATTR_CYAN, 1, -1, 0, 0, STATUS | SINGLE)
        .msgs("%S <be> enraged!", "%S <calm> down."),
    // ITEM_POISON
    item("Poisoned", '&', ATTR_CYAN, 1, 10, 0, 0, STATUS)
        .msgs("%S <be> poisoned!", "%S <be> cured."),
    // ITEM_SICK
    item("Sick", '&', ATTR_CYAN, 1, -1, 0, 0, STATUS | SINGLE)
        .msgs("%S <fall> sick.", "%S <get> well."),
    // ITEM_SLOW
    item("Slow", '&', ATTR_CYAN, 1, 4, 0, 0, STATUS | SINGLE)
        .msgs("%r muscles slow.", "%S <regain> normal movement."),
    // ITEM_SAUSAGES
    item("sausages", '%', ATTR_RED, 1, -1, 100, 0, FOOD),
    // ITEM_BREAD
    item("bread", '%', ATTR_TAN, 1, -1, 100, 0, FOOD),
    // ITEM_MUSHROOMS
    item("mushrooms", '%', ATTR_GREY, 1, -1, 100, 0, FOOD),
    // ITEM_APPLE
    item("apple", '%', ATTR_RED, 1, -1, 100, 0, FOOD),
    // ITEM_PICKLE
    item("pickle", '%', ATTR_DARKGREEN, 1, -1, 100, 0, FOOD),
    // ITEM_INVULNERABLE
    item("Invulnerability", '&', ATTR_CYAN, 1, 50, 0, 0, STATUS)
        .msgs("%S <become> invulnerable.", "%S <feel> vulnerable."),
    // ITEM_ONYX_RING
    item("onyx ring", '=', ATTR_DARKGREY, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_CITRINE_RING
    item("citrine ring", '=', ATTR_ORANGE, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_DIAMOND_RING
    item("diamond ring", '=', ATTR_WHITE, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_SAPHIRE_RING
    item("saphire ring", '=', ATTR_LIGHTBLUE, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_AQUAMARINE_RING
    item("aquamarine ring", '=', ATTR_CYAN, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_MALACHITE_RING
    item("malachite ring", '=', ATTR_DARKGREEN, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_GOLD_RING
    item("gold ring", '=', ATTR_YELLOW_B, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_EMERALD_RING
    item("emerald ring", '=', ATTR_GREEN, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_RUBY_RING
    item("ruby ring", '=', ATTR_RED, 1, -1, 10, 0, RING | ONLYONE),
    // ITEM_YELLOW_POTION
    item("yellow potion", '!', ATTR_YELLOW_B, 1, -1, 10, 0, POTION),
    // ITEM_BLUE_POTION
    item("blue potion", '!', ATTR_BLUE, 1, -1, 10, 0, POTION),
    // ITEM_RED_POTION
    item("red potion", '!', ATTR_RED, 1, -1, 10, 0, POTION),
    // ITEM_WHITE_POTION
    item("white potion", '!', ATTR_WHITE, 1, -1, 10, 0, POTION),
    // ITEM_GREEN_POTION
    item("green potion", '!', ATTR_GREEN, 1, -1, 10, 0, POTION),
    // ITEM_TEAL_POTION
    item("teal potion", '!', ATTR_TEAL, 1, -1, 10, 0, POTION),
    // ITEM_CRUDE_BOW
    item("crude bow", '(', ATTR_TAN, 1, -1, 100, 1, GEAR)
        .bow(5, 2, 1, 1, '/', ATTR_TAN, ITEM_ARROW, 10),
    // ITEM_SHORT_BOW
    item("short bow", '(', ATTR_PEACH, 1, -1, 100, 3, GEAR)
        .bow(5, 3, 3, 1, '/', ATTR_TAN, ITEM_ARROW, 20),
    // ITEM_LONG_BOW
    item("long bow", '(', ATTR_PEACH, 1, -1, 100, 4, GEAR)
        .bow(6, 4, 8, 1, '/', ATTR_TAN, ITEM_ARROW, 40),
    // ITEM_YEW_LONG_BOW
    item("yew long bow", '(', ATTR_YELLOW_B, 1, -1, 100, 5, GEAR)
        .bow(7, 6, 12, 1, '/', ATTR_TAN, ITEM_ARROW, 100),
    // ITEM_KITCHEN_KNIFE
    item("kitchen knife", '(', ATTR_GREY, 1, -1, 0, 0, ONLYONE).melee(1, 1, 50, 0),
    // ITEM_STONE_DAGGER
    item("crude stone dagger", '(', ATTR_GREY, 1, -1, 100, 1, ONLYONE).melee(1, 2, 100, 0),
    // ITEM_BRONZE_SHORT_SWORD
    item("bronze short sword", '(', ATTR_ORANGE, 1, -1, 100, 2, GEAR).melee(3, 3, 100, 20),
    // ITEM_STAFF
    item("iron-shod staff", '(', ATTR_TAN, 1, -1, 100, 3, GEAR).melee(4, 5, 100, 35),
    // ITEM_SHORT_SWORD
    item("short sword", '(', ATTR_DARKCYAN, 1, -1, 100, 3, GEAR).melee(5, 7, 100, 50),
    // ITEM_MACE
    item("mace", '(', ATTR_LIGHTBLUE, 1, -1, 100, 4, GEAR).melee(8, 10, 100, 75),
    // ITEM_LONG_SWORD
    item("long sword", '(', ATTR_CYAN, 1, -1, 100, 4, GEAR).melee(9, 15, 100, 100),
    // ITEM_WARHAMMER
    item("warhammer", '(', ATTR_DARKGREY, 1, -1, 100, 5, GEAR).melee(12, 18, 100, 150),
    // ITEM_CRYSTAL_SWORD
    item("crystal sword", '(', ATTR_WHITE, 1, -1, 100, 5, GEAR).melee(13, 23, 100, 200),
    // ITEM_CLOTHES
    item("clothes", '[', ATTR_WHITE, 1, -1, 0, 0, ONLYONE).armour(1, 0),
    // ITEM_LEATHER_ARMOUR
    item("leather armour", '[', ATTR_TAN, 1, -1, 100, 1, GEAR).armour(25, 10),
    // ITEM_STUDDED_LEATHER
    item("studded leather armour", '[', ATTR_PEACH, 1, -1, 100, 2, GEAR).armour(50, 20),
    // ITEM_RING_MAIL
    item("ring mail", '[', ATTR_DARKGREY, 1, -1, 100, 3, GEAR).armour(75, 35),
    // ITEM_CHAIN_MAIL
    item("chain mail", '[', ATTR_LIGHTGREY, 1, -1, 100, 3, GEAR).armour(100, 50),
    // ITEM_BREAST_PLATE
    item("breast plate", '[', ATTR_WHITE, 1, -1, 100, 4, GEAR).armour(150, 75),
    // ITEM_PLATEMAIL
    item("platemail", '[', ATTR_CYAN, 1, -1, 100, 4, GEAR).armour(200, 100),
    // ITEM_FULL_PLATEMAIL
    item("full platemail", '[', ATTR_DARKCYAN, 1, -1, 100, 5, GEAR).armour(300, 200),
    // ITEM_BOOK_SECRETS
    item("book of secrets", '+', ATTR_TEAL, 1, -1, 0, 0, 0),
    // ITEM_BOOK_TRANSMIGRATION
    item("book of transmigration", '+', ATTR_PULSE_BLUE, 1, -1, 0, 0, 0),
    // ITEM_BOOK_CONFLAGRATION
    item("book of conflagration", '+', ATTR_RED, 1, -1, 0, 0, 0),
    // ITEM_BOOK_RECTIFICATION
    item("book of rectification", '+', ATTR_WHITE, 1, -1, 0, 0, 0),
    // ITEM_BOOK_INCINERATION
    item("book of incineration", '+', ATTR_PULSE_FIRE, 1, -1, 0, 0, 0),
    // ITEM_BOOK_SILENCE
    item("book of silence", '+', ATTR_DARKGREY, 1, -1, 0, 0, 0),
};
// Compares only the counts: a missing row stops the build, while two rows in the wrong order pass.
static_assert(std::size(glb_itemdefs) == NUM_ITEMS, "one item row per ITEM_NAMES value");
