// AI tests: the walking fixture, with the clock at an ordinary phase and the creature counts of
// the avatar's view set by the test.
#pragma once

#include "walk_fixture.h"

#include "world/game_state.h"

#include <string>
#include <vector>

// A level of one case of a table: one room, every square in view, the avatar on (x, y).
struct SEEN_ROOM {
    SEEN_ROOM(const std::vector<std::string> &rows, int x, int y,
              ROOMTYPE_NAMES type = ROOMTYPE_DEPTH1)
        : room(drawRoom(*map, rows, type))
    {
        map->setAllFlags(MAPFLAG_FOV, true);
        avatar = place(MOB_AVATAR, x, y);
        map->setAvatar(avatar);
    }
    MOB *place(MOB_NAMES kind, int x, int y) const { return placeMob(kind, room->buildPos(x, y)); }

    MAP_HOLDER map;
    ROOM *room;
    MOB *avatar = nullptr;
};

class AiTest : public WalkTest
{
  protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        clearSeenCounts();
    }
    void TearDown() override
    {
        clearSeenCounts();
        WalkTest::TearDown();
    }

    static void clearSeenCounts()
    {
        for (int &count : glbMobsInFOV)
            count = 0;
    }
    static int stepsBetween(const MOB *a, const MOB *b) { return a->getPos().dist(b->getPos()); }
};
