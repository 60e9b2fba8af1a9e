// MOB: creation, copies, destruction and the binding of a creature to its map and square.
#include "creatures/mob.h"

#include "core/rand.h"
#include "items/item.h"
#include "world/map.h"

// Makes, duplicates and destroys creatures and keeps their position in step with the occupant
// lists of the squares. A creature owns its carried items, so a copy needs its own and the
// destructor deletes them. Its map is known only through myPos, and losing that position also cuts
// it off from the map.
MOB *MOB::create(MOB_NAMES kind)
{
    const MOB_DEF &def = glb_mobdefs[kind];
    MOB *mob = new MOB;
    mob->myDefinition = kind;
    mob->myHP = def.maxhp;
    mob->myMP = def.maxmp;
    mob->myUID = glb_allocUID();
    if (kind == MOB_AVATAR) {
        for (ITEM_NAMES gear : {ITEM_KITCHEN_KNIFE, ITEM_CLOTHES}) {
            ITEM *item = ITEM::create(gear, 0);
            item->setBroken(false);
            mob->addItem(item);
        }
        mob->myMP = 0;
    }
    return mob;
}

MOB *MOB::createNPC(int depth)
{
    int total = 0;
    int choice = -1;
    for (int k = 0; k < NUM_MOBS; k++) {
        const MOB_DEF &def = glb_mobdefs[k];
        if (!def.level || depth < def.level)
            continue;
        total += def.spawnweight;
        // A weighted draw in one pass: with weights 10 and 30, the second kind replaces the first
        // with chance 30 in 40, leaving the first 10 in 40.
        if (rand_choice(total) < def.spawnweight)
            choice = k;
    }
    return choice < 0 ? nullptr : create(MOB_NAMES(choice));
}

MOB *MOB::copy(ARENA *arena) const
{
    MOB *mob = new (arena) MOB(*this);
    // The copied list still points at the source's items; without this both creatures would delete
    // the same ones.
    for (int i = 0; i < myInventory.entries(); i++)
        mob->myInventory.set(i, myInventory(i)->copy(arena));
    // Collision links point into the source level and mean nothing in the copy.
    mob->myCollisionTarget = nullptr;
    mob->myCollisionSources.clear();
    return mob;
}

size_t MOB::copyBytes() const
{
    // Must agree with what copy() takes from the arena: one slot for the creature and one for each
    // item.
    return ARENA::slotBytes(sizeof(MOB)) +
           size_t(myInventory.entries()) * ARENA::slotBytes(sizeof(ITEM));
}

MOB::~MOB()
{
    // Without a map the creature is on no room's list: a level deleting its rooms clears the
    // squares first.
    if (MAP *map = getMap()) {
        if (map->getAvatar() == this)
            map->setAvatar(nullptr);
        myPos.removeMob(this);
    }
    for (int i = 0; i < myInventory.entries(); i++)
        delete myInventory(i);
}

bool MOB::isAvatar() const
{
    MAP *map = getMap();
    return map && map->getAvatar() == this;
}

void MOB::setMap(MAP *map)
{
    // A new position field must be added here and in clearAllPos, or it would keep pointing at the
    // old map.
    POS *all[4] = {&myPos, &myMeditatePos, &myTarget, &myHome};
    for (POS *pos : all) {
        if (map)
            pos->setMap(map);
        else
            *pos = POS();
    }
}

void MOB::setPos(const POS &pos)
{
    // Must come before the assignment, while myPos still names the square to leave.
    myPos.removeMob(this);
    myPos = pos;
    myPos.addMob(this);
}

void MOB::clearAllPos()
{
    myPos = POS();
    myMeditatePos = POS();
    myTarget = POS();
    myHome = POS();
}

void MOB::move(POS dest, bool keepAngle)
{
    // The occupants are gathered first because each move changes the square's list. Swallowed
    // creatures skip this block, which ends the recursion after one level.
    if (!myIsSwallowed) {
        PTRLIST<MOB *> here;
        myPos.getAllMobs(here);
        for (int i = 0; i < here.entries(); i++)
            if (here(i) != this && here(i)->myIsSwallowed)
                here(i)->move(dest, true);
    }
    if (keepAngle)
        dest.setAngle(myPos.angle());
    setPos(dest);
    reportSquare(dest);
}
