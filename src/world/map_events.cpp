// Level events of the map: the spell portal pair and the final collapse.
#include "world/map.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/room.h"

// Changes how a level's rooms connect, through the player's portal pair and through the final
// collapse. Opening the blue end first has buildReflexivePortal look in room 0 for a place for the
// orange end; that nested call passes end 1, so it goes no deeper. An old end is unpaired and its
// tile restored before the new one is set. The collapse cuts off the final rooms, then settles
// delusion and peace from the mana spent.
void MAP::buildUserPortal(POS pos, int which, int dir, int viewAngle)
{
    if (!pos.valid())
        return;
    forgetDistanceMaps();
    // Moving the orange end first briefly pairs it with the old blue end; that pair is cut below.
    if (which == 0)
        buildReflexivePortal(pos, dir + viewAngle);

    POS &end = myUserPortal[which];
    if (end.valid()) {
        if (myUserPortal[0].valid() && myUserPortal[1].valid()) {
            myUserPortal[1].room()->removePortal(myUserPortal[0]);
            myUserPortal[0].room()->removePortal(myUserPortal[1]);
        }
        end.setTile(end.roomType() == ROOMTYPE_VILLAGE ? TILE_USERPROTOPORTAL : TILE_WALL);
        end = POS();
    }
    // Set after the old end's tile is restored, so reopening an end on its own square still leaves
    // a portal there.
    pos.setTile(which == 0 ? TILE_BLUEPORTAL : TILE_ORANGEPORTAL);
    pos.setFlag(MAPFLAG_PORTAL, true);
    end = pos;
    myUserPortalDir[which] = dir;

    if (myUserPortal[0].valid() && myUserPortal[1].valid())
        ROOM::buildPortal(myUserPortal[0], myUserPortalDir[0], myUserPortal[1], myUserPortalDir[1],
                          false);
}

void MAP::buildReflexivePortal(POS pos, int angle)
{
    // Adding 2 of the 4 directions turns halfway round: a square angle of 1 and an angle of 5 give
    // 8 % 4 = 0.
    int d = (pos.angle() + angle + 2) % 4;
    if (myRooms.entries() == 0)
        return;
    POS seed = myRooms(0)->findUserProtoPortal(d);
    if (seed.valid())
        buildUserPortal(seed, 1, d, 0);
}

void MAP::triggerFinalCollapse()
{
    forgetDistanceMaps();
    for (int i = 0; i < myRooms.entries(); i++) {
        ROOM *room = myRooms(i);
        if (room->getType() == ROOMTYPE_FINAL)
            room->removeAllForeignPortals();
        else
            room->removeAllPortalsTo(ROOMTYPE_FINAL);
    }
    if (myRooms.entries()) {
        myRooms(0)->removeAllPortals();
        ROOM::link(myRooms(myRooms.entries() - 1), 2, myRooms(0), 3);
    }

    int spent = 0;
    for (int mana : glbManaSpent)
        spent += mana;
    // The total mana spent becomes the delusion: 2, 0 and 3 give 5, while a total of 0 brings the
    // final peace.
    glbDelusion = spent;
    glbWasDeluded = spent;
    if (!spent) {
        glbFinalPax = true;
        if (myAvatar)
            myAvatar->gainMP(-myAvatar->getMP());
        return;
    }
    if (!getNumOrcs()) {
        glbDelusion = 0;
        glbWasDeluded = 0;
        return;
    }
    PTRLIST<MOB *> all;
    getAllMobs(all);
    for (int i = 0; i < all.entries(); i++)
        if (glb_mobdefs[all(i)->getDefinition()].deludedorc)
            all(i)->giftItem(ITEM_ENRAGED);
    myRooms(0)->deleteAllItems();
}
