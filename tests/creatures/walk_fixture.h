// Creature walking tests: rooms drawn as strings with the avatar in them, the messages and the
// screen events they cause, and the level-wide marks reset for each test.
#pragma once

#include "fixtures/event_recorder.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "engine/engine.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "ui/msg_recorder.h"
#include "world/event.h"
#include "world/game_state.h"

#include <string>
#include <vector>

// A new engine thread writes its first prompt into the messages; once it has answered a save it
// waits, and the test may read the messages without racing it.
inline void awaitIdleEngine(ENGINE &engine)
{
    engine.queue(ACTION_SAVE);
    engine.awaitSave([] {});
}

class WalkTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        glb_game() = GAME_STATE();
        rand_setseed(7);
        // The display is only a key for the events' sink.
        map->setDisplay(reinterpret_cast<DISPLAY *>(&events));
        event_registerSink(&events);
    }
    void TearDown() override { event_registerSink(nullptr); }

    ROOM *room(const std::vector<std::string> &rows, ROOMTYPE_NAMES type = ROOMTYPE_DEPTH1)
    {
        ROOM *r = drawRoom(*map, rows, type);
        map->setAllFlags(MAPFLAG_FOV, true);
        return r;
    }
    // Owned by the room from here on.
    MOB *place(MOB_NAMES kind, ROOM *r, int x, int y)
    {
        MOB *mob = MOB::create(kind);
        mob->setPos(r->buildPos(x, y));
        if (kind == MOB_AVATAR)
            map->setAvatar(mob);
        return mob;
    }
    int count(const std::string &text) const
    {
        const std::string all = messages.text();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            n++;
        return n;
    }

    MAP_HOLDER map;
    MSG_RECORDER messages;
    EVENT_RECORDER events;
};
