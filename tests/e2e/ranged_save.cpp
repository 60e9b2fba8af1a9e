// Writes the saved game the ranged window test starts from: a level built from the shipped
// rooms with a fixed seed, the avatar holding a bow, arrows, the book of fireballs and mana,
// and a rat two squares away in a free line. Prints the key of that direction.
#include "core/rand.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"

#include <cstdio>
#include <string>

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
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROOMS-FOLDER SAVE-FILE\n", argv[0]);
        return 2;
    }
    MAP::init(argv[1]);
    rand_setseed(5);
    ITEM::initSystem();
    MAP *level = new MAP(1, MOB::create(MOB_AVATAR), nullptr);
    level->incRef();
    MOB *avatar = level->getAvatar();
    avatar->addItem(unbroken(ITEM_YEW_LONG_BOW, 1));
    avatar->addItem(unbroken(ITEM_ARROW, 10));
    avatar->addItem(unbroken(ITEM_BOOK_CONFLAGRATION, 1));
    avatar->gainMP(50);

    int angle = 0;
    for (; angle < 8; angle++) {
        int dx, dy;
        rand_angletodir(angle, dx, dy);
        POS near = avatar->getPos().delta(dx, dy), far = avatar->getPos().delta(2 * dx, 2 * dy);
        if (freeWalkable(near) && freeWalkable(far)) {
            MOB::create(MOB_RAT)->move(far, false);
            break;
        }
    }
    bool saved = angle < 8 && level->save(argv[2]);
    level->decRef();
    if (!saved) {
        std::fprintf(stderr, "no free line beside the avatar, or the save failed\n");
        return 1;
    }
    std::printf("%c\n", theKeys[angle]);
    return 0;
}
