// Writes the saved games the window tests start from, on a level built from the shipped rooms.
//   shop GOLD: in the village with a purse of GOLD coins and a long bow, to go shopping.
//   shoot:  a bow, arrows, the book of fireballs and mana; a rat two squares away in a free line.
//   portal: the book of portals and mana, on dungeon floor facing a wall that holds the blue end.
//   items:  hurt, with a potion of healing, a potion of acid and a ruby ring; a rat as for shoot.
//   backpack: fifteen things carried and a sixteenth on the square beside.
//   snowpass: in the village with the book of portals, one cast short of the pass snowing in.
// All but shop and snowpass use a fixed seed and print the key of the direction to aim or step in.
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// The game's keys for the eight angles, east first.
const char theKeys[] = "lnjbhyku";

bool freeWalkable(const POS &p)
{
    return p.valid() && glb_tiledefs[p.tile()].walkable && !p.mob() && !p.item();
}

ITEM *unbroken(ITEM_NAMES kind, int count)
{
    ITEM *item = ITEM::create(kind);
    item->setBroken(false);
    item->setCount(count);
    return item;
}

// The angle of a free line of two squares from the avatar, with a rat at its end; -1 for none.
int placeRat(MOB *avatar)
{
    for (int angle = 0; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        POS near = avatar->getPos().delta(dx, dy), far = avatar->getPos().delta(2 * dx, 2 * dy);
        if (freeWalkable(near) && freeWalkable(far)) {
            MOB::create(MOB_RAT)->move(far, false);
            return angle;
        }
    }
    return -1;
}

// Whether a bolt from the floor square toward its neighbour in dir opens the blue end there;
// tried on a copy, as a failed bolt changes walls.
bool holdsBlueEnd(const MAP &level, const POS &from, int dir)
{
    std::unique_ptr<MAP> trial(new MAP(level));
    POS here = from;
    here.setMap(trial.get());
    MOB *caster = trial->getAvatar();
    caster->move(here, false);
    caster->gainMP(50);
    int dx, dy;
    rand_getdirection(dir, dx, dy);
    POS wall = here.delta(dx, dy);
    return caster->actionCast(SPELL_PORTAL, dx, dy) && trial->getUserPortal(0) == wall;
}

// Moves the avatar before the first dungeon wall that holds the blue end; the 8-way angle of
// that wall, or -1.
int faceAWall(MAP *level, MOB *avatar)
{
    for (int r = 1; r < level->numRooms(); r++) {
        ROOM *room = level->getRoom(r);
        if (!glb_roomtypedefs[room->getType()].portalwalls)
            continue;
        for (int y = 0; y < room->getHeight(); y++) {
            for (int x = 0; x < room->getWidth(); x++) {
                POS from = room->buildPos(x, y);
                if (!freeWalkable(from) || from.tile() != TILE_FLOOR)
                    continue;
                for (int dir = 0; dir < 4; dir++) {
                    int dx, dy;
                    rand_getdirection(dir, dx, dy);
                    if (from.delta(dx, dy).tile() == TILE_WALL && holdsBlueEnd(*level, from, dir)) {
                        avatar->move(from, false);
                        return rand_dirtoangle(dx, dy);
                    }
                }
            }
        }
    }
    return -1;
}

// The shop set-up: the avatar as a new level places it, with a purse and a bow.
bool writeShopSave(const char *path, int gold)
{
    MOB *avatar = MOB::create(MOB_AVATAR);
    MAP *map = new MAP(1, avatar, nullptr);
    map->incRef();
    ITEM *purse = ITEM::create(ITEM_GOLD);
    purse->setCount(gold);
    avatar->addItem(purse);
    avatar->addItem(ITEM::create(ITEM_LONG_BOW));
    bool saved = map->save(path);
    map->decRef();
    return saved;
}

// A potion whose class this game is the one asked for.
ITEM *potionOf(POTION_NAMES magic)
{
    for (int k = 0; k < NUM_ITEMS; k++) {
        if (!glb_itemdefs[k].potion)
            continue;
        ITEM *item = ITEM::create(ITEM_NAMES(k));
        if (item->getMagicClass() == magic)
            return item;
        delete item;
    }
    return nullptr;
}

// The item set-ups: things to use, or a full backpack and one more thing beside it.
int stockItems(MOB *avatar, bool backpack)
{
    if (!backpack) {
        avatar->addItem(potionOf(POTION_HEAL));
        avatar->addItem(potionOf(POTION_ACID));
        avatar->addItem(unbroken(ITEM_RUBY_RING, 1));
        avatar->gainHP(-20);
        return placeRat(avatar);
    }
    // Thirteen kinds that neither stack nor make each other obsolete, with the knife and clothes.
    const ITEM_NAMES kinds[] = {ITEM_SAUSAGES,     ITEM_BREAD,       ITEM_MUSHROOMS,
                                ITEM_APPLE,        ITEM_PICKLE,      ITEM_YELLOW_POTION,
                                ITEM_BLUE_POTION,  ITEM_RED_POTION,  ITEM_WHITE_POTION,
                                ITEM_GREEN_POTION, ITEM_TEAL_POTION, ITEM_ONYX_RING,
                                ITEM_CITRINE_RING};
    for (ITEM_NAMES kind : kinds)
        avatar->addItem(unbroken(kind, 1));
    for (int angle = 0; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        POS next = avatar->getPos().delta(dx, dy);
        if (freeWalkable(next) && next.tile() != TILE_DOOR) {
            unbroken(ITEM_RUBY_RING, 1)->move(next);
            return angle;
        }
    }
    return -1;
}

// The snowed-in pass: the village as a new level places the avatar, one Portal short.
bool writePassSave(const char *path)
{
    MOB *avatar = MOB::create(MOB_AVATAR);
    MAP *map = new MAP(1, avatar, nullptr);
    map->incRef();
    avatar->addItem(unbroken(ITEM_BOOK_TRANSMIGRATION, 1));
    avatar->gainMP(50);
    glbManaSpent[SPELL_PORTAL] = 24;
    bool saved = map->save(path);
    map->decRef();
    return saved;
}

// The ranged set-ups, on a seeded level; prints the key to aim with.
bool writeRangedSave(const char *path, const char *setup)
{
    MAP *level = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
    level->incRef();
    MOB *avatar = level->getAvatar();
    const bool portal = !std::strcmp(setup, "portal");
    int angle;
    if (!std::strcmp(setup, "items") || !std::strcmp(setup, "backpack")) {
        angle = stockItems(avatar, !std::strcmp(setup, "backpack"));
    } else if (portal) {
        angle = faceAWall(level, avatar);
        // The trial casts counted their mana; the saved game has spent none.
        std::fill(std::begin(glbManaSpent), std::end(glbManaSpent), 0);
        std::fill(std::begin(glbQuestActive), std::end(glbQuestActive), false);
        avatar->addItem(unbroken(ITEM_BOOK_TRANSMIGRATION, 1));
    } else {
        avatar->addItem(unbroken(ITEM_YEW_LONG_BOW, 1));
        avatar->addItem(unbroken(ITEM_ARROW, 10));
        avatar->addItem(unbroken(ITEM_BOOK_CONFLAGRATION, 1));
        angle = placeRat(avatar);
    }
    if (std::strcmp(setup, "items") && std::strcmp(setup, "backpack"))
        avatar->gainMP(50);
    bool saved = angle >= 0 && level->save(path);
    level->decRef();
    if (!saved) {
        std::fprintf(stderr, "no place to aim from, or the save failed\n");
        return false;
    }
    std::printf("%c\n", theKeys[angle]);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    bool shop = argc == 5 && !std::strcmp(argv[3], "shop");
    bool pass = argc == 4 && !std::strcmp(argv[3], "snowpass");
    bool seeded = argc == 4 && !pass;
    const char *const seededSetups[] = {"portal", "shoot", "items", "backpack"};
    if (seeded)
        seeded = std::any_of(std::begin(seededSetups), std::end(seededSetups),
                             [&](const char *s) { return !std::strcmp(argv[3], s); });
    if (!shop && !pass && !seeded) {
        std::fprintf(stderr,
                     "usage: %s ROOMS-FOLDER SAVE-FILE shop GOLD|shoot|portal|items|backpack|"
                     "snowpass\n",
                     argv[0]);
        return 2;
    }
    MAP::init(argv[1]);
    // Seeded before the items, whose set-up draws from it too, so the aim found stays the same.
    if (seeded)
        rand_setseed(5);
    glb_game() = GAME_STATE::newGame();
    bool saved = shop   ? writeShopSave(argv[2], std::atoi(argv[4]))
                 : pass ? writePassSave(argv[2])
                        : writeRangedSave(argv[2], argv[3]);
    return saved ? 0 : 1;
}
