// Level construction: loading the fragments, the blocks of rooms and the chain of a whole level.
#include "world/map.h"

#include "core/assert.h"
#include "core/buf.h"
#include "core/data_dir.h"
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/dircontrol.h"
#include "world/fragment.h"
#include "world/game_state.h"
#include "world/room.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// List 0 holds every .map file found; the others hold the files whose names begin with the type's
// prefix.
PTRLIST<FRAGMENT *> MAP::theFragRooms[NUM_ROOMTYPES];

namespace
{
// Owns every loaded fragment; the per-type lists only point at them.
std::vector<std::unique_ptr<FRAGMENT>> theFragmentStore;

// The pointer stays good as the store grows, since the vector moves only the owning pointers and
// not the fragments; clearFragments() ends its life.
FRAGMENT *loadFragment(const char *path)
{
    theFragmentStore.push_back(std::make_unique<FRAGMENT>(path));
    return theFragmentStore.back().get();
}

// Indexed by ROOMTYPE_NAMES, so the order must follow that enum.
const char *const theRoomTypeNames[NUM_ROOMTYPES] = {
    "ROOMTYPE_NONE",   "ROOMTYPE_VILLAGE", "ROOMTYPE_DEPTH1", "ROOMTYPE_DEPTH2",
    "ROOMTYPE_DEPTH3", "ROOMTYPE_DEPTH4",  "ROOMTYPE_DEPTH5", "ROOMTYPE_FINAL",
};

// A square of size by size rooms of one type.
struct BLOCK {
    ROOMTYPE_NAMES type;
    int size;
};

// Built in this order, each block entered from the exit of the one before. They make 9 + 16 + 16 +
// 16 + 25 + 4 = 86 rooms, and the village and the first room bring a level to 88.
const BLOCK theBlocks[] = {
    {ROOMTYPE_DEPTH1, 3}, {ROOMTYPE_DEPTH2, 4}, {ROOMTYPE_DEPTH3, 4},
    {ROOMTYPE_DEPTH4, 4}, {ROOMTYPE_DEPTH5, 5}, {ROOMTYPE_FINAL, 2},
};
} // namespace

void MAP::init()
{
    init(data_path("rooms").c_str());
}

void MAP::init(const char *dir)
{
    // Loaded twice, each fragment would be drawn twice as often and a seed build another level.
    clearFragments();
    DIRECTORY folder;
    folder.opendir(dir);
    while (const char *entry = folder.readdir()) {
        BUF name;
        name.strcpy(entry);
        if (!name.extensionMatch("map"))
            continue;
        BUF path;
        path.sprintf("%s/%s", dir, entry);
        // The lists keep the order in which the directory yields its entries, and
        // buildRandomRoom() picks by position, so that order helps decide which level a seed
        // gives.
        for (int i = 0; i < NUM_ROOMTYPES; i++)
            if (name.startsWith(glb_roomtypedefs[i].prefix))
                theFragRooms[i].append(loadFragment(path.buffer()));
        theFragRooms[0].append(loadFragment(path.buffer()));
    }
    if (!theFragRooms[0].entries()) {
        std::fprintf(stderr, "No .map files found in %s\n", dir);
        std::exit(-1);
    }
}

void MAP::clearFragments()
{
    // The lists go first, so that none is left pointing at a freed fragment.
    for (PTRLIST<FRAGMENT *> &list : theFragRooms)
        list.clear();
    theFragmentStore.clear();
}

const PTRLIST<FRAGMENT *> &MAP::fragments(ROOMTYPE_NAMES type)
{
    return theFragRooms[type];
}

// Returns an empty string when each type the constructor draws from has a fragment, otherwise a
// message for the first that has none. This keeps the assertion in buildRandomRoom() from failing
// during a build.
std::string MAP::missingFragments()
{
    std::vector<ROOMTYPE_NAMES> needed = {ROOMTYPE_VILLAGE};
    for (const BLOCK &b : theBlocks)
        needed.push_back(b.type);
    for (ROOMTYPE_NAMES type : needed)
        if (!theFragRooms[type].entries())
            return std::string("No map fragment for room type ") + theRoomTypeNames[type] +
                   " (files beginning with \"" + glb_roomtypedefs[type].prefix + "\")";
    return std::string();
}

ROOM *MAP::buildRandomRoom(ROOMTYPE_NAMES type)
{
    const PTRLIST<FRAGMENT *> &list = theFragRooms[type];
    ORC_ASSERT(list.entries());
    return list(rand_choice(list.entries()))->buildRoom(this, type);
}

void MAP::buildSquare(ROOMTYPE_NAMES type, ROOM *prev, int prevDir, ROOM *&exitRoom, int &exitDir,
                      int w, int h)
{
    // The rooms are stored row by row, so room (row, col) is at row * w + col. Of the link
    // directions, 0 leads to the row above, 1 to the next column, 2 to the row below and 3 to the
    // previous column.
    PTRLIST<ROOM *> block;
    for (int i = 0; i < w * h; i++)
        block.append(buildRandomRoom(type));
    auto at = [&](int row, int col) { return block(row * w + col); };

    for (int row = 0; row < h - 1; row++)
        for (int col = 0; col < w; col++)
            ROOM::link(at(row, col), 2, at(row + 1, col), 0);
    for (int row = 0; row < h; row++)
        for (int col = 0; col < w - 1; col++)
            ROOM::link(at(row, col), 1, at(row, col + 1), 3);

    placeGuaranteedItems(type, block);
    // The way in always enters column 0 through side 3, at a random row. The exit choice below
    // never uses that side, so the two cannot claim the same one.
    ROOM::link(prev, prevDir, at(rand_choice(h), 0), 3);

    // The exit lies on a free outer wall: row 0 facing 0, row h-1 facing 2, or column w-1 facing 1.
    int d = rand_choice(h + 2 * (w - 1));
    // With w = h = 3, d runs from 0 to 6: 0 and 1 pick columns 1 and 2 of row 0, 2 and 3 the same
    // columns of row 2, and 4 to 6 rows 0 to 2 of column 2. A corner room in the last column can
    // thus be drawn with either of its outer sides.
    if (d < w - 1) {
        exitRoom = at(0, d + 1);
        exitDir = 0;
    } else if (d - (w - 1) < w - 1) {
        exitRoom = at(h - 1, d - (w - 1) + 1);
        exitDir = 2;
    } else {
        exitRoom = at(d - 2 * (w - 1), w - 1);
        exitDir = 1;
    }
}

void MAP::placeGuaranteedItems(ROOMTYPE_NAMES type, const PTRLIST<ROOM *> &block)
{
    // The list ends at ITEM_NONE, and a null one means the type has no such items. Each entry
    // draws its own room, so several may share one.
    for (const ITEM_NAMES *k = glb_roomtypedefs[type].guaranteed; k && *k != ITEM_NONE; k++) {
        ROOM *room = block(rand_choice(block.entries()));
        POS pos = room->getRandomTile(TILE_FLOOR, POS(), nullptr);
        if (!pos.valid())
            continue;
        if (ITEM *item = ITEM::create(*k, 0))
            item->move(pos);
    }
}

MAP::MAP(int level, MOB *avatar, DISPLAY *display)
{
    initEmpty();
    myLevel = level;
    // Checked before anything is built, so that bad data leaves nothing half made.
    myBuildFault = missingFragments();
    if (!myBuildFault.empty())
        return;

    // The village must be built first, as placeAvatar() takes room 0 for it.
    ROOM *village = buildRandomRoom(ROOMTYPE_VILLAGE);
    ROOM *first = buildRandomRoom(ROOMTYPE_DEPTH1);
    ROOM::link(village, 1, first, 3);

    // The first block hangs off side 1 of this single room, whose side 3 leads back to the
    // village. The exit of the last block is chosen too but linked to nothing.
    ROOM *prev = first;
    int prevDir = 1;
    for (const BLOCK &b : theBlocks) {
        ROOM *exitRoom = nullptr;
        int exitDir = 0;
        buildSquare(b.type, prev, prevDir, exitRoom, exitDir, b.size, b.size);
        prev = exitRoom;
        prevDir = exitDir;
    }

    // placeAvatar() has set myBuildFault when it fails, and the display is then not attached. A
    // null avatar is no fault: the level is built without one.
    if (avatar && !placeAvatar(avatar))
        return;
    resetLevelState();
    myDisplay = display;
}

bool MAP::placeAvatar(MOB *avatar)
{
    ROOM *village = myRooms(0);
    POS grass = village->getRandomTile(TILE_GRASS, POS(), nullptr);
    // A random grass square is only the centre of the search for a start; a village without grass
    // falls back to a random position.
    POS start = grass.valid() ? village->spiralSearch(grass, 1, true)
                              : village->getRandomPos(POS(), nullptr);
    if (!start.valid()) {
        myBuildFault = std::string("No free walkable square for the avatar in village fragment ") +
                       village->getFragment()->name();
        return false;
    }
    myAvatar = avatar;
    start.setAngle(0);
    avatar->move(start, false);
    avatar->updateEquippedItems();
    return true;
}

void MAP::resetLevelState()
{
    for (double &use : myDistMapUse)
        use = 0;
    myUserPortal[0] = POS();
    myUserPortal[1] = POS();
}
