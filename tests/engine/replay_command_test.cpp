// The commands of a replay as the engine takes them: an older file's item places become the
// identities of the items at those places.
#include "creatures/shop.h"
#include "engine/replay.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

TEST(ReplayCommands, AnOlderFileNamesItemsByPlaceAndTheirIdentitiesAreSent)
{
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"..."});
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(1, 0));
    map->setAvatar(avatar);
    // After what the avatar starts with, the knife first.
    avatar->addItem(ITEM::create(ITEM_RED_POTION));
    const PTRLIST<ITEM *> &pack = avatar->inventory();
    // The places in the table rest on this: two starting items and the potion make places 0 to 2,
    // so 2 is the potion and 3 is the first place past the end.
    ASSERT_EQ(pack.entries(), 3);
    ASSERT_EQ(pack(2)->getDefinition(), ITEM_RED_POTION);
    const int knife = pack(0)->getUID(), potion = pack(2)->getUID();

    REPLAY older, newer;
    // Version 1 marks a file that names items by place; newer keeps the version a REPLAY starts
    // with, and its commands pass through unchanged.
    older.myVersion = 1;
    // The field that holds the item depends on the action: myDX for quaff, drop, wear and eat,
    // myDZ for a throw and for the shop's identify and repair. So the throw's 2 becomes the
    // potion's identity while its direction 1, -1 stays. A place that holds no item becomes -1,
    // and a step's 1 is a direction, left alone.
    const struct {
        const char *name;
        const REPLAY &replay;
        COMMAND sent, taken;
    } cases[] = {
        {"a quaff", older, {ACTION_QUAFF, 2, 0, 0}, {ACTION_QUAFF, potion, 0, 0}},
        {"a drop", older, {ACTION_DROP, 0, 0, 0}, {ACTION_DROP, knife, 0, 0}},
        {"a throw", older, {ACTION_THROW, 1, -1, 2}, {ACTION_THROW, 1, -1, potion}},
        {"an identification",
         older,
         {ACTION_SHOP, SHOP_IDENTIFY, 10, 2},
         {ACTION_SHOP, SHOP_IDENTIFY, 10, potion}},
        {"a repair", older, {ACTION_SHOP, SHOP_REPAIR, 3, 0}, {ACTION_SHOP, SHOP_REPAIR, 3, knife}},
        {"a place past the end", older, {ACTION_WEAR, 3, 0, 0}, {ACTION_WEAR, -1, 0, 0}},
        {"a negative place", older, {ACTION_EAT, -1, 0, 0}, {ACTION_EAT, -1, 0, 0}},
        {"arrows, which are no item carried",
         older,
         {ACTION_SHOP, SHOP_BUY, 6, ITEM_ARROW},
         {ACTION_SHOP, SHOP_BUY, 6, ITEM_ARROW}},
        {"a step", older, {ACTION_BUMP, 1, 0, 0}, {ACTION_BUMP, 1, 0, 0}},
        {"a file of today", newer, {ACTION_QUAFF, 1, 0, 0}, {ACTION_QUAFF, 1, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        COMMAND got = replay_command(c.replay, c.sent, map.map);
        EXPECT_EQ(got.myAction, c.taken.myAction);
        EXPECT_EQ(got.myDX, c.taken.myDX);
        EXPECT_EQ(got.myDY, c.taken.myDY);
        EXPECT_EQ(got.myDZ, c.taken.myDZ);
    }
}

TEST(ReplayCommands, TheVersionOfAFileIsReadAndWrittenBack)
{
    // Version 1 must be written back as 1: marked as 2, its item places would be taken for
    // identities when the file is next played.
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        REPLAY replay;
        std::string why;
        ASSERT_TRUE(replay_parse(replay_header(version) + "\nseed 5\n9 0 0 0\n", replay, why));
        EXPECT_EQ(replay.myVersion, version);
        // mkstemp writes the name it chose over the X's, so this has to be a writable array. The
        // descriptor is closed at once because the replay functions open the file by its path.
        char path[] = "/tmp/orcreplayXXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        REPLAY again;
        EXPECT_TRUE(replay_write(path, replay));
        EXPECT_TRUE(replay_read(path, again, why)) << why;
        EXPECT_EQ(again.myVersion, version);
        unlink(path);
    }
}
