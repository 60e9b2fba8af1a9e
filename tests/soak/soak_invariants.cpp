// The invariants of a published level: where creatures stand, the kind counts, the moves
// left over, and where every item is.
#include "soak_invariants.h"

#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "items/item.h"
#include "world/map.h"
#include "world/room.h"

#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace
{
// Builds the text that opens most mob faults: the name from the definition table, the unique id,
// then the room and square the mob itself claims, as in "#12 at room 3 (4, 5)". When a list and a
// mob disagree, this gives the mob's side and the caller adds the list's.
std::string where(const MOB *mob)
{
    const POS &pos = mob->getPos();
    std::ostringstream text;
    text << glb_mobdefs[mob->getDefinition()].name << " #" << mob->getUID() << " at room "
         << pos.roomId() << " (" << pos.x() << ", " << pos.y() << ")";
    return text.str();
}

// Checks one level, once. The tallies and the sets of squares and items build up over all the
// rooms and are not reset, so a second run on the same object would report everything as
// duplicated.
class CHECKER
{
  public:
    explicit CHECKER(const MAP &map) : myMap(map) {}

    // The rooms come first because the totals compared afterwards are filled in by checkRoom.
    // Nothing stops at the first fault, so one broken level can give several lines.
    std::vector<std::string> run()
    {
        for (int r = 0; r < myMap.numRooms(); r++)
            checkRoom(*myMap.getRoom(r));
        for (int k = 0; k < NUM_MOBS; k++)
            if (myMap.getMobKindCount(MOB_NAMES(k)) != myKinds[k])
                fault("the count of " + std::string(glb_mobdefs[k].name) + " is " +
                      std::to_string(myMap.getMobKindCount(MOB_NAMES(k))) + ", a recount " +
                      std::to_string(myKinds[k]));
        // Catches both a level without an avatar and a level with two.
        if (myAvatars != 1)
            fault(std::to_string(myAvatars) + " avatars on the level");
        int orcs = 0;
        // Adds up the recount of the kinds flagged deludedorc: two such kinds with 3 and 4 mobs
        // give 7.
        for (int k = 0; k < NUM_MOBS; k++)
            orcs += glb_mobdefs[k].deludedorc ? myKinds[k] : 0;
        // Once glbFinalPax is set the level must report 0 orcs, whatever mobs are left. The fault
        // text still shows the recount.
        if (myMap.getNumOrcs() != (glbFinalPax ? 0 : orcs))
            fault("the orcs are counted " + std::to_string(myMap.getNumOrcs()) + ", a recount " +
                  std::to_string(orcs));
        return myFaults;
    }

  private:
    void fault(const std::string &text) { myFaults.push_back(text); }

    void checkRoom(const ROOM &room)
    {
        if (room.getMap() != &myMap)
            fault("room " + std::to_string(room.getId()) + " belongs to another level");
        for (int i = 0; i < room.mobs().entries(); i++)
            checkMob(room, room.mobs()(i));
        for (int i = 0; i < room.items().entries(); i++) {
            const ITEM *item = room.items()(i);
            const POS &pos = item->getPos();
            // The item's own position must agree with the list it was found in: same room, a
            // square inside it, and this very map object rather than another copy.
            if (pos.roomId() != room.getId() || !room.inside(pos.x(), pos.y()) ||
                pos.map() != &myMap)
                fault("an item listed in room " + std::to_string(room.getId()) +
                      " says it is elsewhere");
            // Noted even when misplaced, so that a duplicate is still found.
            noteItem(item, "room " + std::to_string(room.getId()));
        }
    }

    void checkMob(const ROOM &room, const MOB *mob)
    {
        const POS &pos = mob->getPos();
        if (pos.roomId() != room.getId() || pos.map() != &myMap)
            fault(where(mob) + " is listed in room " + std::to_string(room.getId()));
        // The mob is asked about the square it already occupies, so one left inside something it
        // cannot enter shows up here.
        if (!mob->canMove(pos, false))
            fault(where(mob) + " stands where it may not");
        // insert reports false when the square is already taken. The room id is part of the key,
        // so (2, 3) in two rooms is no clash. The second mob found is the one named.
        if (!mySquares.insert(std::make_tuple(pos.roomId(), pos.x(), pos.y())).second)
            fault(where(mob) + " shares its square");
        // These belong to a move being worked out; a published level must have none left over.
        if (mob->getCollisionTarget() || mob->getCollisionSources().entries() ||
            mob->hasDelayedMove())
            fault(where(mob) + " keeps a collision link or a pending move");
        // A dead avatar may stay, and the soak goes on sending commands to it; other dead mobs
        // must be gone.
        if (mob->isDead() && !mob->isAvatar())
            fault(where(mob) + " is dead and still on the level");
        // Either sign counts. If the map points at one mob while another calls itself the avatar,
        // the tally is 2 and run reports it.
        if (mob->isAvatar() || mob == myMap.getAvatar())
            myAvatars++;
        if (mob->getDefinition() < NUM_MOBS)
            myKinds[mob->getDefinition()]++;
        int counted = 0;
        const PTRLIST<ITEM *> &items = mob->inventory();
        for (int i = 0; i < items.entries(); i++) {
            noteItem(items(i), where(mob));
            // Status items take no room in the backpack: 12 entries of which 3 are statuses count
            // as 9. Only the avatar is held to the limit.
            counted += !glb_itemdefs[items(i)->getDefinition()].status;
        }
        if (mob->isAvatar() && counted > MOB::BACKPACK_SIZE)
            fault(where(mob) + " carries " + std::to_string(counted) + " items");
    }

    // Looks for duplicates in two ways: the same object held twice, and two objects with one id.
    // emplace keeps the earlier entry, so the fault can name the first holder as well as the new
    // one.
    void noteItem(const ITEM *item, const std::string &holder)
    {
        auto pointer = myItems.emplace(item, holder);
        if (!pointer.second)
            fault("one item both in " + pointer.first->second + " and in " + holder);
        auto uid = myUids.emplace(item->getUID(), holder);
        if (!uid.second)
            fault("item id " + std::to_string(item->getUID()) + " both in " + uid.first->second +
                  " and in " + holder);
    }

    // Only a reference, with no count taken: the caller must hold the level until run returns.
    const MAP &myMap;
    std::vector<std::string> myFaults;
    std::set<std::tuple<int, int, int>> mySquares;
    std::map<const ITEM *, std::string> myItems;
    std::map<int, std::string> myUids;
    int myKinds[NUM_MOBS] = {};
    int myAvatars = 0;
};
} // namespace

std::vector<std::string> soak_checkLevel(const MAP &map)
{
    return CHECKER(map).run();
}
