// Small worlds for sight and distance tests: the quarter-turn rooms, and a corridor whose ends
// meet.
#pragma once

#include "fixtures/room_fixture.h"

// A corridor of four floor squares whose east end leads back into its west end without a turn.
inline ROOM *drawLoop(MAP &map)
{
    ROOM *loop = drawRoom(map, {"######", "#....#", "######"});
    ROOM::buildPortal(loop->buildPos(4, 1), 1, loop->buildPos(1, 1), 3, false);
    return loop;
}
