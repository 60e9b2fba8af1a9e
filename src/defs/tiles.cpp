// The tile table, one row per TILE_NAMES value.
#include "defs/tiles.h"

#include <iterator>

namespace
{

// Builds the terrain table at compile time. Each row names its properties as a set of bits, and
// tile() spreads them over the bit-fields of TILE_DEF, so a row lists only what holds for it. A
// new property therefore needs a bit here, a field in TILE_DEF and a line in tile(). The last
// check walks the finished table and stops the build if a row breaks a rule that other code relies
// on.
enum : unsigned {
    WALKABLE = 1u << 0,
    TRANSPARENT = 1u << 1,
    // A tile without this bit stops even creatures that pass through walls, as TILE_INVALID does
    // with no bits at all.
    PHASEABLE = 1u << 2,
    DIGGABLE = 1u << 3,
    // Rows with this bit still give an attr, though the room's wall colour is drawn in its place.
    ROOMCOLOUR = 1u << 4,
    NOTABLE = 1u << 5,
    // Meant for a tile that is not TRANSPARENT, such as TILE_FOREST: it blocks sight from afar but
    // not from the next square.
    SEEADJACENT = 1u << 6,
    // Separate from WALKABLE: TILE_ICE has both, so it can be entered but is not picked by a
    // random walk.
    AVOIDED = 1u << 7,
    // Shorthand for the three bits of ordinary ground, 1 | 2 | 4 = 7.
    OPEN = WALKABLE | TRANSPARENT | PHASEABLE,
};

constexpr TILE_DEF tile(const char *name, unsigned char symbol, ATTR_NAMES attr,
                        TILE_NAMES deludedtile, unsigned flags)
{
    // The braces clear every field, which a constexpr function needs before C++20 and which leaves
    // a field added later at zero.
    TILE_DEF def{};
    def.name = name;
    def.symbol = symbol;
    def.attr = attr;
    def.deludedtile = deludedtile;
    // Each test picks out one bit. TILE_TABLE passes 2 | 4 | 32 = 38, so it comes out transparent,
    // phaseable and notable, but not walkable.
    def.walkable = (flags & WALKABLE) != 0;
    def.transparent = (flags & TRANSPARENT) != 0;
    def.phaseable = (flags & PHASEABLE) != 0;
    def.diggable = (flags & DIGGABLE) != 0;
    def.roomcolour = (flags & ROOMCOLOUR) != 0;
    def.notable = (flags & NOTABLE) != 0;
    def.seeadjacent = (flags & SEEADJACENT) != 0;
    def.avoided = (flags & AVOIDED) != 0;
    return def;
}

} // namespace

// Rows must stay in enum order, as only their number is checked. Names and symbols are not unique:
// several kinds share "wall" and '#', so a tile cannot be told by its look. Every tile that serves
// as a deluded look has TILE_NONE itself, so applying the change twice gives the same result as
// once.
constexpr TILE_DEF glb_tiledefs[] = {
    // TILE_INVALID
    tile("wall", '#', ATTR_TAN, TILE_NONE, 0),
    // TILE_NONE
    tile("none", '&', ATTR_LIGHTGREY, TILE_NONE, OPEN),
    // TILE_STATUE
    tile("large kobold statue", 'K', ATTR_RED, TILE_NONE, OPEN | NOTABLE),
    // TILE_ALTAR
    tile("blood-stained stone altar", '_', ATTR_RED, TILE_NONE, OPEN | NOTABLE),
    // TILE_FLOOR
    tile("floor", '.', ATTR_LIGHTGREY, TILE_NONE, OPEN),
    // TILE_CHAIR
    tile("wooden chair", 'h', ATTR_TAN, TILE_NONE, OPEN | NOTABLE),
    // TILE_TABLE
    tile("wooden table", 'O', ATTR_PEACH, TILE_NONE, TRANSPARENT | PHASEABLE | NOTABLE),
    // TILE_DOWNSTAIRS
    tile("downstairs", '>', ATTR_WHITE, TILE_NONE, OPEN | NOTABLE),
    // TILE_GRASS
    tile("grass", '.', ATTR_GREEN, TILE_SNOW, OPEN),
    // TILE_SNOW
    tile("snow covered ground", '.', ATTR_WHITE, TILE_NONE, OPEN),
    // TILE_PATH
    tile("path", '.', ATTR_TAN, TILE_NONE, OPEN),
    // TILE_GRASS_B
    tile("grass", '.', ATTR_GREEN, TILE_SNOW, OPEN),
    // TILE_SACREDISLE
    tile("sacred isle", '^', ATTR_GREEN_ON_BLUE, TILE_SNOW, OPEN),
    // TILE_FIELD
    tile("field", '"', ATTR_TAN, TILE_SNOW, OPEN),
    // TILE_DEADFIELD
    tile("frost-killed field", '"', ATTR_DARKGREY, TILE_SNOW, OPEN),
    // TILE_FORGE
    tile("forge", '&', ATTR_PULSE_FIRE, TILE_ALTAR, TRANSPARENT | PHASEABLE | NOTABLE),
    // TILE_COOKFIRE
    tile("cooking fire", '&', ATTR_PULSE_FIRE, TILE_NONE, TRANSPARENT | PHASEABLE | NOTABLE),
    // TILE_WALL
    tile("wall", '#', ATTR_LIGHTGREY, TILE_WOODWALL, PHASEABLE | DIGGABLE | ROOMCOLOUR),
    // TILE_WOODWALL
    tile("wooden wall", '#', ATTR_TAN, TILE_NONE, PHASEABLE | DIGGABLE | ROOMCOLOUR),
    // TILE_PORTALWALL
    tile("wall", '#', ATTR_TAN, TILE_NONE, PHASEABLE),
    // TILE_PORTAL
    tile("portal", '*', ATTR_LIGHTMAGENTA, TILE_NONE, OPEN),
    // TILE_ORANGEPORTAL
    tile("orange portal", '*', ATTR_PULSE_ORANGE, TILE_NONE, OPEN),
    // TILE_BLUEPORTAL
    tile("blue portal", '*', ATTR_PULSE_BLUE, TILE_NONE, OPEN),
    // TILE_MOUNTAIN
    tile("mountain", '^', ATTR_LIGHTGREY, TILE_NONE, PHASEABLE),
    // TILE_PROTOPORTAL
    tile("wall", '#', ATTR_LIGHTGREY, TILE_NONE, PHASEABLE | ROOMCOLOUR),
    // TILE_USERPROTOPORTAL
    tile("mountain", '^', ATTR_LIGHTGREY, TILE_NONE, PHASEABLE),
    // TILE_BROKENWALL
    tile("broken wall", '%', ATTR_LIGHTGREY, TILE_NONE, PHASEABLE | DIGGABLE | ROOMCOLOUR),
    // TILE_DOOR
    tile("door", '+', ATTR_TAN, TILE_NONE, WALKABLE | PHASEABLE | NOTABLE),
    // TILE_SECRETDOOR
    tile("wall", '#', ATTR_WHITE, TILE_NONE, PHASEABLE),
    // TILE_MOUNTAIN_C
    tile("mountain", '^', ATTR_LIGHTGREY, TILE_ICYMOUNTAIN, PHASEABLE),
    // TILE_ICYMOUNTAIN
    tile("icy mountain", '^', ATTR_WHITE, TILE_NONE, PHASEABLE),
    // TILE_SNOWYPASS
    tile("snowy pass", 'W', ATTR_WHITE, TILE_NONE, PHASEABLE),
    // TILE_BRIDGE
    tile("bridge", '=', ATTR_TAN, TILE_ICE, OPEN | NOTABLE),
    // TILE_WATER
    tile("water", '~', ATTR_BLUE, TILE_ICE, TRANSPARENT | PHASEABLE),
    // TILE_ICE
    tile("ice", '~', ATTR_CYAN, TILE_NONE, OPEN | AVOIDED),
    // TILE_FOREST
    tile("forest", '&', ATTR_DARKGREEN, TILE_DEADTREES, WALKABLE | PHASEABLE | SEEADJACENT),
    // TILE_DEADTREES
    tile("leafless trees", '&', ATTR_DARKGREY, TILE_NONE, OPEN),
};
static_assert(std::size(glb_tiledefs) == NUM_TILES, "one tile row per TILE_NAMES value");

constexpr bool noTileDeludesIntoBlank()
{
    // Only TILE_INVALID is refused, since TILE_NONE in this field means that the tile keeps its
    // look.
    for (const TILE_DEF &def : glb_tiledefs)
        if (def.deludedtile == TILE_INVALID)
            return false;
    return true;
}
// Walks over room arrays (world/roomstep.h) tell blank squares by their plain tile.
static_assert(noTileDeludesIntoBlank(), "no tile turns blank under the delusion");
