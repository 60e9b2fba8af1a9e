// Small worlds for sight and distance tests: two rooms joined by one quarter-turn portal, and a
// corridor whose ends meet.
#pragma once

#include "world_fixture.h"

#include "creatures/mob.h"

// Room 0's east door leads into room 1 through its north wall: a quarter turn, so walking east
// out of room 0 continues south in room 1.
class TurnWorld : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        west = drawRoom(*map, {"         ", " ####### ", " #.....# ", " #.....+ ", " #.....# ",
                               " ####### ", "         "});
        south = drawRoom(
            *map, {"       ", " ##+## ", " #...# ", " #...# ", " #...# ", " ##### ", "       "});
        ASSERT_TRUE(ROOM::link(west, 1, south, 2));
    }

    POS at(int room, int x, int y, int angle = 0) const { return POS(room, map.map, x, y, angle); }

    // The avatar stands on p; the map owns it through the room.
    MOB *placeAvatar(const POS &p)
    {
        MOB *avatar = MOB::create(MOB_AVATAR);
        avatar->move(p, false);
        map->setAvatar(avatar);
        return avatar;
    }

    MAP_HOLDER map;
    ROOM *west = nullptr, *south = nullptr;
};

// A corridor of four floor squares whose east end leads back into its west end without a turn.
inline ROOM *drawLoop(MAP &map)
{
    ROOM *loop = drawRoom(map, {"######", "#....#", "######"});
    ROOM::buildPortal(loop->buildPos(4, 1), 1, loop->buildPos(1, 1), 3, false);
    return loop;
}
