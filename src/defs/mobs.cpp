// The creature kind table, one row per MOB_NAMES value.
#include "defs/mobs.h"

#include <iterator>

namespace
{

// Builds the constant table of creature kinds while compiling. Each row hands mob() three groups
// of values, which it copies by name into one MOB_DEF, turning the flag bits into separate bools.
// Helpers supply the groups that repeat: plain() for creatures without a missile, villager() and
// townsfolk for the people of the village. Rows are looked up by MOB_NAMES value, so their order
// must follow the enumeration.
enum : unsigned {
    DELUDEDORC = 1u << 0,
    // MOB::canMove admits only kinds with this flag to village rooms, so the avatar's row carries
    // it as well as the townsfolk.
    VILLAGER = 1u << 1,
    HASRANGED = 1u << 2,
    SLOW = 1u << 3,
    FAST = 1u << 4,
    LIFEDRAIN = 1u << 5,
    REGENERATES = 1u << 7,
    // In MOB::canMove this opens tiles that are phaseable though not walkable.
    PASSWALL = 1u << 8,
    // MOB::canMove accepts diggable tiles for these kinds, and MOB::actionWalk then digs the
    // square instead of entering it.
    DIGGER = 1u << 9,
    ENGULFER = 1u << 10,
    BREEDER = 1u << 11,
    THIEF = 1u << 12,
    LEAPER = 1u << 13,
};

// A row is written as three groups: names and attacks, looks and attack details, statistics.
struct Attacks {
    const char *name, *meleeweapon, *meleeverb;
    DICE meleedice;
    const char *rangedweapon, *rangedverb;
    DICE rangeddice;
};

// Filled by position, and rangedchance comes before rangedattr here. Symbols and small numbers
// convert to one another when constant, so a swapped pair can compile unnoticed.
struct Looks {
    unsigned char symbol;
    ATTR_NAMES attr;
    unsigned char deludedsymbol;
    ATTR_NAMES deludedattr;
    std::uint8_t meleechance;
    ITEM_NAMES meleeitem;
    ELEMENT_NAMES meleeelement;
    std::uint8_t rangedrange;
    unsigned char rangedsymbol;
    std::uint8_t rangedchance;
    ATTR_NAMES rangedattr;
    ELEMENT_NAMES rangedelement;
};

// The small statistics are 8-bit and rows fill them in braces, so a constant above 255, such as
// 300 hit points, is refused as narrowing rather than wrapped.
struct Stats {
    std::uint8_t maxhp, maxmp, level, spawnweight;
    AI_NAMES ai;
    std::uint8_t sightrange;
    unsigned flags;
};

// Assigns by field name, so the groups may order their members differently from MOB_DEF. A new
// column must be added both to a group and here, or it keeps its zero.
constexpr MOB_DEF mob(const Attacks &a, const Looks &l, const Stats &s)
{
    MOB_DEF def{};
    def.name = a.name;
    def.meleeweapon = a.meleeweapon;
    def.meleeverb = a.meleeverb;
    def.meleedice = a.meleedice;
    def.rangedweapon = a.rangedweapon;
    def.rangedverb = a.rangedverb;
    def.rangeddice = a.rangeddice;
    def.symbol = l.symbol;
    def.attr = l.attr;
    def.deludedsymbol = l.deludedsymbol;
    def.deludedattr = l.deludedattr;
    def.meleechance = l.meleechance;
    def.meleeitem = l.meleeitem;
    def.meleeelement = l.meleeelement;
    def.rangedrange = l.rangedrange;
    def.rangedsymbol = l.rangedsymbol;
    def.rangedattr = l.rangedattr;
    def.rangedchance = l.rangedchance;
    def.rangedelement = l.rangedelement;
    def.maxhp = s.maxhp;
    def.maxmp = s.maxmp;
    def.level = s.level;
    def.spawnweight = s.spawnweight;
    def.ai = s.ai;
    def.sightrange = s.sightrange;
    // Each bit is tested alone: townsfolk carry DELUDEDORC | VILLAGER, which is 3, so the first
    // two fields become true and the others false.
    def.deludedorc = (s.flags & DELUDEDORC) != 0;
    def.villager = (s.flags & VILLAGER) != 0;
    def.hasranged = (s.flags & HASRANGED) != 0;
    def.slow = (s.flags & SLOW) != 0;
    def.fast = (s.flags & FAST) != 0;
    def.lifedrain = (s.flags & LIFEDRAIN) != 0;
    def.regenerates = (s.flags & REGENERATES) != 0;
    def.passwall = (s.flags & PASSWALL) != 0;
    def.digger = (s.flags & DIGGER) != 0;
    def.engulfer = (s.flags & ENGULFER) != 0;
    def.breeder = (s.flags & BREEDER) != 0;
    def.thief = (s.flags & THIEF) != 0;
    def.leaper = (s.flags & LEAPER) != 0;
    return def;
}

// Goes with the weapon name "none" in each row that has no ranged attack.
constexpr DICE NODICE = {0, 0, 0};
constexpr ELEMENT_NAMES PHYS = ELEMENT_PHYSICAL;

// A creature whose looks never change and who has no natural missile.
constexpr Looks plain(unsigned char symbol, ATTR_NAMES attr, std::uint8_t meleechance,
                      ITEM_NAMES meleeitem = ITEM_NONE, ELEMENT_NAMES meleeelement = PHYS)
{
    // The ranged range is 0 and the deluded look is filler, since no row using this helper has
    // DELUDEDORC. Kinds with HASRANGED write out their whole Looks instead.
    return {symbol, attr, '!', ATTR_LIGHTGREY, meleechance, meleeitem, meleeelement,
            0,      '*',  100, ATTR_LIGHTGREY, PHYS};
}

// A villager, shown as an orc while the delusion lasts.
constexpr Looks villager(ATTR_NAMES attr)
{
    // Villagers differ only in their own colour; the deluded look is the same green 'o' for all of
    // them, so it does not tell them apart.
    return {'@', attr, 'o', ATTR_GREEN, 50, ITEM_NONE, PHYS, 0, '*', 100, ATTR_LIGHTGREY, PHYS};
}

// Shared by all five village rows, so a change here reaches each of them: 25 hit points, no magic
// points, level 0, spawn weight 100 and sight range 100.
constexpr Stats townsfolk = {25, 0, 0, 100, AI_HOMEBODY, 100, DELUDEDORC | VILLAGER};

} // namespace

// The last group reads in the order of Stats: the bat's {2, 0, 1, 100, AI_FLANK, 100, FAST} is 2
// hit points, no magic points, level 1, spawn weight 100, its behaviour, sight range 100 and the
// fast flag.
constexpr MOB_DEF glb_mobdefs[] = {
    // MOB_NONE
    mob({"program error", "claw", "thwack", {0, 0, 1}, "none", "pierce", NODICE},
        plain('!', ATTR_WHITE, 75), {1, 0, 0, 0, AI_NONE, 100, 0}),
    // MOB_AVATAR
    mob({"You", "bare hands", "punch", {0, 0, 1}, "none", "hit", NODICE},
        plain('@', ATTR_WHITE, 75), {50, 50, 0, 100, AI_NONE, 100, VILLAGER}),
    // MOB_FLETCHER
    mob({"fletcher", "knife", "stab", {1, 3, 0}, "none", "pierce", NODICE}, villager(ATTR_PEACH),
        townsfolk),
    // MOB_ELDER
    mob({"elder", "staff", "crush", {1, 4, 0}, "none", "pierce", NODICE}, villager(ATTR_DARKGREEN),
        townsfolk),
    // MOB_HEALER
    mob({"healer", "scalpal", "slice", {1, 6, 0}, "none", "pierce", NODICE}, villager(ATTR_PINK),
        townsfolk),
    // MOB_SMITH
    mob({"smith", "hammer", "club", {1, 5, 0}, "none", "pierce", NODICE}, villager(ATTR_CYAN),
        townsfolk),
    // MOB_FARMER
    mob({"farmer", "fists", "claw", {1, 3, 0}, "none", "pierce", NODICE}, villager(ATTR_LIGHTGREY),
        townsfolk),
    // MOB_RAT
    mob({"rat", "teeth", "bite", {1, 4, 0}, "none", "pierce", NODICE}, plain('r', ATTR_TAN, 50),
        {2, 0, 1, 100, AI_RAT, 100, 0}),
    // MOB_BAT
    mob({"bat", "teeth", "bite", {1, 2, 0}, "none", "pierce", NODICE}, plain('B', ATTR_PEACH, 75),
        {2, 0, 1, 100, AI_FLANK, 100, FAST}),
    // MOB_KOBOLD
    mob({"kobold", "fists", "punch", {0, 0, 1}, "bow", "shoot", {1, 3, 0}},
        {'k', ATTR_LIGHTMAGENTA, '!', ATTR_LIGHTGREY, 100, ITEM_NONE, PHYS, 5, '/', 100, ATTR_TAN,
         PHYS},
        {5, 0, 2, 100, AI_RANGECOWARD, 100, HASRANGED}),
    // MOB_SLIME
    mob({"slime", "corrosive spit", "dissolve", {1, 3, 2}, "none", "pierce", NODICE},
        plain('j', ATTR_GREEN, 75, ITEM_NONE, ELEMENT_ACID),
        {10, 0, 3, 100, AI_CHARGE, 100, BREEDER}),
    // MOB_SPIDER
    mob({"spider", "fangs", "bite", {0, 0, 1}, "none", "pierce", NODICE},
        plain('s', ATTR_LIGHTGREY, 75, ITEM_POISON, ELEMENT_POISON),
        {5, 0, 3, 50, AI_CHARGE, 100, 0}),
    // MOB_ICEBEAST
    mob({"icebeast", "arms", "crush", {1, 4, 6}, "none", "pierce", NODICE},
        plain('I', ATTR_CYAN, 75, ITEM_SLOW, ELEMENT_COLD), {20, 0, 4, 100, AI_CHARGE, 100, 0}),
    // MOB_LICH
    mob({"lich", "dagger", "stab", {1, 3, 0}, "cast death bolt", "drain", {1, 3, 2}},
        {'L', ATTR_LIGHTMAGENTA, '!', ATTR_LIGHTGREY, 75, ITEM_NONE, PHYS, 5, '*', 100, ATTR_GREEN,
         PHYS},
        {20, 0, 4, 100, AI_RANGECOWARD, 100, HASRANGED}),
    // MOB_DRAGON
    mob({"dragon", "claws", "slash", {1, 4, 8}, "icebreath", "freeze", {1, 4, 3}},
        {'D', ATTR_WHITE, '!', ATTR_LIGHTGREY, 75, ITEM_NONE, PHYS, 5, '*', 100, ATTR_WHITE,
         ELEMENT_COLD},
        {40, 0, 5, 100, AI_CHARGE, 100, HASRANGED}),
    // MOB_YETI
    mob({"yeti", "teeth", "bite", {1, 4, 10}, "none", "pierce", NODICE}, plain('Y', ATTR_WHITE, 75),
        {40, 0, 5, 100, AI_CHARGE, 100, 0}),
};
// Guards the number of rows only; their order still has to be matched to the enumeration by hand.
static_assert(std::size(glb_mobdefs) == NUM_MOBS, "one creature row per MOB_NAMES value");
