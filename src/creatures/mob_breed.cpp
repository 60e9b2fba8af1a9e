// MOB: breeders dividing as they walk the deep rooms.
#include "creatures/mob.h"

#include "core/rand.h"
#include "world/game_state.h"
#include "world/map.h"

namespace
{

const int MAX_BREEDERS = 50;
const int BREED_PAUSE = 12;

} // namespace

void MOB::tryBreeding(const POS &left)
{
    if (!getDef().breeder)
        return;
    MAP *map = getMap();
    MOB *avatar = map ? map->getAvatar() : nullptr;
    if (!avatar || avatar->isDead() || avatar->getPos().roomType() == ROOMTYPE_VILLAGE)
        return;
    if (myPos.roomType() != ROOMTYPE_DEPTH3)
        return;
    int count = map->getMobKindCount(myDefinition);
    // Both limits are shared: the count covers the whole kind on this map, and the last birth time
    // sits in the game state. Exactly 50 still passes, and a gap of 12 is refused while 13 is
    // enough.
    if (count > MAX_BREEDERS || spd_gettime() - glb_game().myLastBreedTime <= BREED_PAUSE)
        return;
    // Only a zero roll goes on, and the bound grows from 6 for one breeder to 153 for fifty.
    if (rand_choice(3 * count + 3))
        return;
    formatAndReport("%S <divide>!");
    MOB *child = create(myDefinition);
    child->move(left, false);
    glb_game().myLastBreedTime = spd_gettime();
}
