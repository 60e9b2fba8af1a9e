// A message sink that keeps what is written as plain text, one '\n' per new line, and a small
// world with the avatar and a rat for rendering messages about them.
#pragma once

#include "creatures/mob.h"
#include "creatures/msg.h"
#include "fixtures/room_fixture.h"

#include <mutex>
#include <string>

class MSG_RECORDER : public MSG_SINK
{
  public:
    // Every test starts as if something had been reported, so its first prompt is written.
    MSG_RECORDER()
    {
        msg_registersink(this);
        msg_report("");
    }
    ~MSG_RECORDER() override { msg_registersink(nullptr); }
    MSG_RECORDER(const MSG_RECORDER &) = delete;
    MSG_RECORDER &operator=(const MSG_RECORDER &) = delete;

    void appendText(const char *text) override
    {
        myText += text;
        myAppends++;
    }
    bool atLineStart() const override { return myText.empty() || myText.back() == '\n'; }
    void newLine() override { myText += '\n'; }

    // Read and cleared under the message lock, as an engine thread may be writing its prompt.
    // Forgets what was written; the turn state of the message module stays as it is.
    void clear() override
    {
        std::lock_guard<LOCK> hold(glbMsgLock);
        myText.clear();
    }
    std::string text() const
    {
        std::lock_guard<LOCK> hold(glbMsgLock);
        return myText;
    }
    int appends() const
    {
        std::lock_guard<LOCK> hold(glbMsgLock);
        return myAppends;
    }

  private:
    std::string myText;
    int myAppends = 0;
};

// The avatar and a rat on one strip of floor; every square is in the avatar's view unless a
// test clears it.
struct SMALL_WORLD {
    SMALL_WORLD()
    {
        room = drawRoom(*map, {"......"});
        avatar = place(MOB_AVATAR, 0);
        map->setAvatar(avatar);
        rat = place(MOB_RAT, 1);
        map->setAllFlags(MAPFLAG_FOV, true);
    }

    MOB *place(MOB_NAMES kind, int x) { return placeMob(kind, room->buildPos(x, 0)); }

    MAP_HOLDER map;
    ROOM *room = nullptr;
    MOB *avatar = nullptr;
    MOB *rat = nullptr;
};
