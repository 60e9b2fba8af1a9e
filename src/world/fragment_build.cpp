// Building a room from a fragment: orientation, the map characters, and the top-up to the minimums.
#include "world/fragment.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace
{
// Turns a fragment's characters into the tiles, items and creatures of a new room. buildRoom sizes
// the room, hands it to the map and feeds each square, moved by swizzlePos, to a ROOM_BUILDER. The
// builder looks first in the plain glyph table and then in a switch for characters that also place
// something or depend on the room type. It counts gold, items and creatures as it goes, and topUp,
// run once the grid is done, makes up what the room type's minimums still lack.
struct GLYPH {
    char symbol;
    TILE_NAMES tile;
};

// Characters that only set a tile.
const GLYPH thePlainGlyphs[] = {
    {' ', TILE_INVALID},     {'#', TILE_WALL},
    {',', TILE_GRASS_B},     {'<', TILE_GRASS},
    {';', TILE_SNOW},        {'"', TILE_FIELD},
    {'=', TILE_BRIDGE},      {'~', TILE_WATER},
    {'&', TILE_FOREST},      {'^', TILE_MOUNTAIN_C},
    {'V', TILE_ICYMOUNTAIN}, {'W', TILE_SNOWYPASS},
    {'S', TILE_SECRETDOOR},  {'x', TILE_DOOR},
    {'h', TILE_CHAIR},       {'O', TILE_TABLE},
    {'K', TILE_STATUE},      {'_', TILE_ALTAR},
    {'Q', TILE_SACREDISLE},  {'P', TILE_USERPROTOPORTAL},
};

// Atomic, so that one thread may change it while another is building rooms.
std::atomic<bool> theUnknownCharReports{true};

const ITEM_NAMES theFoods[5] = {ITEM_SAUSAGES, ITEM_BREAD, ITEM_MUSHROOMS, ITEM_APPLE, ITEM_PICKLE};

// What one room build has placed so far, against the type's minimums.
struct STOCK {
    // These count squares handled and top-up turns, not coins or successful placements.
    int gold = 0;
    int items = 0;
    int mobs = 0;
};

class ROOM_BUILDER
{
  public:
    ROOM_BUILDER(ROOM *room, ROOMTYPE_NAMES type)
        : myRoom(room), myType(type), myDef(glb_roomtypedefs[type]),
          myVillage(type == ROOMTYPE_VILLAGE)
    {
    }

    void apply(char symbol, int x, int y);
    void topUp();

  private:
    void floor(int x, int y);
    void placeMob(MOB *mob, const POS &pos) { mob->move(pos, false); }
    void placeItem(ITEM *item, const POS &pos) { item->move(pos); }
    ITEM *goldPile() const;
    POS freeFloor() const;

    ROOM *myRoom;
    ROOMTYPE_NAMES myType;
    const ROOMTYPE_DEF &myDef;
    bool myVillage;
    STOCK myStock;
};

void ROOM_BUILDER::floor(int x, int y)
{
    myRoom->setTile(x, y, TILE_FLOOR);
    // Outside a village, one floor square in 500 gets a trap. In a village the test stops before
    // the draw, so no random number is used.
    if (!myVillage && !rand_choice(500))
        myRoom->setFlag(x, y, MAPFLAG_TRAP, true);
}

ITEM *ROOM_BUILDER::goldPile() const
{
    ITEM *gold = ITEM::create(ITEM_GOLD, 0);
    // The roll is given the depth plus 15, for example 19 in a room of depth 4.
    gold->setCount(rand_roll(myRoom->getDepth() + 15, 1));
    return gold;
}

void ROOM_BUILDER::apply(char symbol, int x, int y)
{
    for (const GLYPH &g : thePlainGlyphs) {
        if (g.symbol == symbol) {
            myRoom->setTile(x, y, g.tile);
            return;
        }
    }
    POS pos = myRoom->buildPos(x, y);
    int depth = myRoom->getDepth();
    switch (symbol) {
    case '.':
        floor(x, y);
        return;
    case '+':
        myRoom->setTile(x, y, myVillage ? TILE_MOUNTAIN : TILE_PROTOPORTAL);
        return;
    case '*':
        myRoom->setTile(x, y, myVillage ? TILE_FORGE : TILE_COOKFIRE);
        return;
    case '$':
        floor(x, y);
        placeItem(goldPile(), pos);
        myStock.gold++;
        return;
    case '%':
        floor(x, y);
        placeItem(ITEM::create(theFoods[rand_choice(5)], 0), pos);
        return;
    case '(':
        floor(x, y);
        if (ITEM *item = ITEM::createRandom(depth))
            placeItem(item, pos);
        // Counted even when createRandom gave nothing, so topUp does not try again for this
        // square.
        myStock.items++;
        return;
    case 'A':
        floor(x, y);
        // Squares past the minimum stay bare floor: with minmobs 3 and five such characters, the
        // first three in the fragment's row order are used and the other two are not.
        if (myStock.mobs < myDef.minmobs) {
            if (MOB *mob = MOB::createNPC(depth))
                placeMob(mob, pos);
            myStock.mobs++;
        }
        return;
    case '1':
    case '2':
    case '3':
    case '4':
        floor(x, y);
        // The digit is an offset from MOB_FLETCHER, so '3' gives MOB_FLETCHER + 2; the four
        // creatures must stay consecutive in MOB_NAMES. They are not added to the stock, so the
        // minimum is filled without regard to them.
        placeMob(MOB::create(MOB_NAMES(MOB_FLETCHER + (symbol - '1'))), pos);
        return;
    case '5':
        // Set directly rather than through floor, so this square draws no trap.
        myRoom->setTile(x, y, TILE_FIELD);
        placeMob(MOB::create(MOB_FARMER), pos);
        return;
    default:
        if (theUnknownCharReports)
            std::fprintf(stderr, "Unknown map char %c\r\n", symbol);
        myRoom->setTile(x, y, TILE_INVALID);
        return;
    }
}

// A floor square without a creature, drawn again while the draw lands on one; invalid when the
// room has no such square. Drawing again keeps every seed's level; the search for a free square
// is made once, not once a clash.
POS ROOM_BUILDER::freeFloor() const
{
    POS pos = myRoom->getRandomTile(TILE_FLOOR, POS(), nullptr);
    if (!pos.valid() || !pos.mob())
        return pos;
    bool anyFree = false;
    for (int y = 0; y < myRoom->getHeight() && !anyFree; y++)
        for (int x = 0; x < myRoom->getWidth() && !anyFree; x++)
            anyFree = myRoom->getTile(x, y) == TILE_FLOOR && !myRoom->getMob(x, y);
    if (!anyFree)
        return POS();
    // The scan above must have found a free square before this loop starts, as in a fully occupied
    // room it could not end.
    while (pos.mob())
        pos = myRoom->getRandomTile(TILE_FLOOR, POS(), nullptr);
    return pos;
}

void ROOM_BUILDER::topUp()
{
    int depth = myRoom->getDepth();
    // The count rises even when no floor square is found, so a room without floor still leaves the
    // loop. The two loops below keep the same rule.
    for (; myStock.gold < myDef.mingold; myStock.gold++) {
        POS pos = myRoom->getRandomTile(TILE_FLOOR, POS(), nullptr);
        if (pos.valid())
            placeItem(goldPile(), pos);
    }
    for (; myStock.items < myDef.minitems; myStock.items++) {
        POS pos = myRoom->getRandomTile(TILE_FLOOR, POS(), nullptr);
        if (!pos.valid())
            continue;
        if (ITEM *item = ITEM::createRandom(depth))
            placeItem(item, pos);
    }
    for (; myStock.mobs < myDef.minmobs; myStock.mobs++) {
        // Gold and items may share a square with anything, but a creature needs one that no other
        // creature holds.
        POS pos = freeFloor();
        if (!pos.valid())
            continue;
        if (MOB *mob = MOB::createNPC(depth))
            placeMob(mob, pos);
    }
}
} // namespace

void FRAGMENT::setUnknownCharReports(bool report)
{
    theUnknownCharReports = report;
}

ROOM *FRAGMENT::buildRoom(MAP *map, ROOMTYPE_NAMES type) const
{
    // A type that may not be flipped makes no random draw here.
    int orientation = glb_roomtypedefs[type].flipok ? rand_choice(7) : 0;
    return buildRoom(map, type, orientation);
}

ROOM *FRAGMENT::buildRoom(MAP *map, ROOMTYPE_NAMES type, int orientation) const
{
    const ROOMTYPE_DEF &def = glb_roomtypedefs[type];
    auto owned = std::make_unique<ROOM>();
    ROOM *room = owned.get();
    // The room can be asked for its fragment later, as placeAvatar does for its error message, so
    // the fragment must still exist then.
    room->setFragment(this);
    // Bit 2 makes swizzlePos swap the axes, so the room's sides must swap too or squares would
    // fall outside it.
    if (orientation & 4)
        room->resize(myHeight, myWidth);
    else
        room->resize(myWidth, myHeight);
    room->setType(type);
    room->setDepth(def.depth);
    // Ownership passes to the map here; the plain pointer taken earlier serves for the rest of the
    // build.
    map->addRoom(std::move(owned));

    ROOM_BUILDER builder(room, type);
    for (int r = 0; r < myHeight; r++) {
        for (int c = 0; c < myWidth; c++) {
            int x = c, y = r;
            swizzlePos(x, y, orientation);
            builder.apply(charAt(c, r), x, y);
        }
    }
    // Left until every square is drawn, since it picks among the room's finished floor squares and
    // needs the final counts.
    builder.topUp();
    room->setColour(def.wallcolour);
    return room;
}
