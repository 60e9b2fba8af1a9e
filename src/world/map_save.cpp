// MAP: the save file whole: the game's state, the rooms, and the checks a loaded level passes.
#include "world/map.h"

#include "core/checked_file.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/room.h"
#include "world/save_bytes.h"

#include <cstdio>

#include <sys/stat.h>

// Turns a level and its game state into bytes and back, and handles the file around them.
// saveBytes and loadFromBytes must keep the same order: depth, game head, two portal ends with
// directions, rooms, game tail. Loading builds a separate map and game, checks positions once the
// rooms are in, and only then replaces the thread's game and binds the level. Read errors and
// damage are gathered as a reason, and load then tries to move the file aside.
const char *const MAP::SAVE_FILE = "orc.sav";

namespace
{

// The smallest room record: a 1 x 1 room with nothing in it.
constexpr size_t MIN_ROOM_BYTES = 5 * 4 + 3 * 4 + 2 + 3 + 4 * 4;

// Used for items lying in rooms and for those carried by creatures, so both kinds of id are
// reported.
void reportIds(const PTRLIST<ITEM *> &items)
{
    for (int i = 0; i < items.entries(); i++)
        glb_reportUID(items(i)->getUID());
}

} // namespace

std::string MAP::saveBytes(const GAME_STATE &game) const
{
    SAVE_WRITER out;
    // Reserved once: grown as it went, the string of a whole level was copied many times over.
    size_t hint = 1024;
    for (int i = 0; i < myRooms.entries(); i++)
        hint += myRooms(i)->saveSizeHint();
    out.reserve(hint);
    out.int32(myLevel);
    game.saveHead(out);
    for (int i = 0; i < 2; i++) {
        myUserPortal[i].save(out);
        out.int32(myUserPortalDir[i]);
    }
    out.int32(myRooms.entries());
    for (int i = 0; i < myRooms.entries(); i++)
        myRooms(i)->save(out);
    game.saveTail(out);
    return out.take();
}

// The game written is the calling thread's, not the copy held in myGame.
bool MAP::save(const char *path, FILE_OPS &ops, std::string *why) const
{
    return save_writeAtomically(path, saveBytes(), ops, why);
}

namespace
{

// Said on standard error once the file has really moved, naming where it is now.
void keepAside(const char *path, SAVE_REFUSAL &refusal)
{
    if (save_keepAside(path, refusal.keptAs, refusal.moveFault))
        std::fprintf(stderr, "The saved game %s could not be read (%s); it is kept as %s.\n", path,
                     refusal.why.c_str(), refusal.keptAs.c_str());
    else
        std::fprintf(stderr,
                     "The saved game %s could not be read (%s) nor moved aside (%s); it stays "
                     "where it is.\n",
                     path, refusal.why.c_str(), refusal.moveFault.c_str());
}

} // namespace

MAP *MAP::load(const char *path, SAVE_REFUSAL *refused)
{
    std::string bytes;
    CHECKED_READ read = file_readChecked(path, SAVE_MAX_BYTES, bytes);
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as a file here: it
    // goes on to be refused and set aside instead of passing for no save at all.
    if (read.fault == CHECKED_MISSING && lstat(path, &st) != 0)
        return nullptr;
    SAVE_REFUSAL refusal;
    refusal.why = read.why;
    if (read) {
        const char *damage = nullptr;
        if (MAP *map = loadFromBytes(bytes, &damage)) {
            // Removed only after the level has loaded. A failed removal is reported, but the level
            // is still returned and the file stays.
            if (std::remove(path) != 0)
                std::perror(path);
            return map;
        }
        refusal.why = std::string("damaged: ") + damage;
    }
    keepAside(path, refusal);
    if (refused)
        *refused = refusal;
    return nullptr;
}

MAP *MAP::loadFromBytes(const std::string &bytes, const char **why)
{
    return loadFromBytes((const uint8_t *)bytes.data(), bytes.size(), why);
}

MAP *MAP::loadFromBytes(const uint8_t *data, size_t size, const char **why)
{
    SAVE_READER in(data, size);
    // Owned here until the end, so a return on damaged data frees the half-loaded level.
    std::unique_ptr<MAP> map(new MAP);
    // Filled apart from the thread's game, which therefore stays untouched if a later check fails.
    GAME_STATE game;
    map->myLevel = in.range(0, SAVE_MAX_QUANTITY, "the depth is out of range");
    game.loadHead(in);
    for (int i = 0; i < 2; i++) {
        map->myUserPortal[i] = POS::load(in);
        map->myUserPortalDir[i] = in.range(0, 3, "a spell portal's direction is out of range");
    }
    if (map->loadRooms(in))
        game.loadTail(in);
    // Data that parses completely is still refused if even one byte is left over.
    if (in.ok() && in.remaining())
        in.fail("bytes follow the end");
    // Waits for the whole room list, because a position in an early room may name a later one.
    if (in.ok())
        map->checkLoadedPositions(in);
    if (!in.ok()) {
        if (why)
            *why = in.why();
        return nullptr;
    }
    // Must come before the binding, which reports the loaded ids: they are to join this game, not
    // the one it replaces.
    glb_game() = game;
    map->bindLoadedLevel();
    return map.release();
}

bool MAP::loadRooms(SAVE_READER &in)
{
    // A room takes at least 20 + 12 + 2 + 3 + 16 = 53 bytes, so 530 remaining bytes could hold no
    // more than 10 rooms.
    int rooms = in.count(MIN_ROOM_BYTES, "there are more rooms than the file holds");
    if (in.ok() && rooms == 0)
        in.fail("there are no rooms");
    for (int i = 0; i < rooms && in.ok(); i++) {
        ROOM *room = ROOM::load(in);
        if (!room)
            break;
        // Appended before its id is checked, so the map already owns the room and frees it if the
        // check fails.
        myRooms.append(room);
        // getRoom uses the id as an index, so a room stored at another place would be found under
        // the wrong id.
        if (room->getId() != i)
            in.fail("a room's id is not its place in the list");
    }
    return in.ok();
}

// Invalid, or a square inside one of the loaded rooms.
bool MAP::knownSquare(const POS &pos) const
{
    // A negative room id means no position, which is allowed for optional ones such as a
    // creature's target or home.
    if (pos.roomId() < 0)
        return true;
    ROOM *room = getRoom(pos.roomId());
    return room && room->inside(pos.x(), pos.y());
}

bool MAP::checkLoadedPositions(SAVE_READER &in) const
{
    int avatars = 0;
    for (int r = 0; r < myRooms.entries() && in.ok(); r++) {
        const ROOM *room = myRooms(r);
        // Stricter than knownSquare: the position must name this very room, so neither an unset
        // one nor a square of another room passes.
        auto inRoom = [&](const POS &pos) {
            return pos.roomId() == r && room->inside(pos.x(), pos.y());
        };
        for (int i = 0; i < room->items().entries(); i++)
            if (!inRoom(room->items()(i)->getPos()))
                in.fail("an item lies outside its room");
        for (int i = 0; i < room->mobs().entries(); i++) {
            const MOB *mob = room->mobs()(i);
            avatars += mob->getDefinition() == MOB_AVATAR;
            if (!inRoom(mob->getPos()))
                in.fail("a creature stands outside its room");
            // Swallowed, every step of it would strike at the square's other creature.
            if (mob->isSwallowed() && !room->getMob(mob->getPos().x(), mob->getPos().y()))
                in.fail("a swallowed creature has nothing swallowing it");
            if (!knownSquare(mob->getMeditatePos()) || !knownSquare(mob->getTarget()) ||
                !knownSquare(mob->getHome()))
                in.fail("a creature's position is outside the level");
            for (int k = 0; k < mob->inventory().entries(); k++)
                if (!knownSquare(mob->inventory()(k)->getPos()))
                    in.fail("a carried item's position is outside the level");
        }
        for (int i = 0; i < room->portals().entries(); i++) {
            const PORTAL &portal = room->portals()(i);
            // The destination's room id is tested separately because knownSquare accepts an unset
            // position, and a portal must lead somewhere.
            if (!inRoom(portal.mySrc) || portal.myDst.roomId() < 0 || !knownSquare(portal.myDst))
                in.fail("a portal leads outside the level");
        }
    }
    if (!knownSquare(myUserPortal[0]) || !knownSquare(myUserPortal[1]))
        in.fail("a spell portal is outside the level");
    // The count covers all rooms: with none, findAvatar would return null, and with two it would
    // silently take the first.
    if (in.ok() && avatars != 1)
        in.fail("the level does not hold exactly one avatar");
    return in.ok();
}

// The file is sound and its game the thread's: the rooms are bound to this map and the ids
// join the game's.
void MAP::bindLoadedLevel()
{
    for (int i = 0; i < myRooms.entries(); i++) {
        ROOM *room = myRooms(i);
        room->setMap(this);
        reportIds(room->items());
        for (int m = 0; m < room->mobs().entries(); m++) {
            glb_reportUID(room->mobs()(m)->getUID());
            reportIds(room->mobs()(m)->inventory());
        }
    }
    // The ends were read from bytes alone, with no map given, so they are tied to this one here.
    for (POS &end : myUserPortal)
        end.setMap(this);
    myAvatar = findAvatar();
}
