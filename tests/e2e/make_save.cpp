// Writes a saved game whose avatar starts in the village with a purse and a bow, so that a window
// test can go shopping. Usage: make_save ROOMS_DIR SAVE_PATH GOLD
#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROOMS_DIR SAVE_PATH GOLD\n", argv[0]);
        return 2;
    }
    MAP::init(argv[1]);
    ITEM::initSystem();
    MOB *avatar = MOB::create(MOB_AVATAR);
    MAP *map = new MAP(1, avatar, nullptr);
    map->incRef();
    ITEM *gold = ITEM::create(ITEM_GOLD);
    gold->setCount(std::atoi(argv[3]));
    avatar->addItem(gold);
    avatar->addItem(ITEM::create(ITEM_LONG_BOW));
    bool saved = map->save(argv[2]);
    map->decRef();
    return saved ? 0 : 1;
}
