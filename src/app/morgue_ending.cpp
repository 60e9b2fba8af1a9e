// The record of the game shown, written when it ends and the player told where it went.
#include "app/interface.h"
#include "app/morgue.h"

#include "creatures/msg.h"
#include "ui/gfxengine.h"
#include "ui/msg_history.h"
#include "world/map.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace
{
// In the game folder, as the settings file is.
const char *const MORGUE_FOLDER = "../morgue";
} // namespace

MORGUE_FACTS morgue_capture(const std::string &ending)
{
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char stamp[32], date[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    MORGUE_FACTS facts;
    facts.ending = ending;
    facts.date = date;
    facts.stamp = stamp;
    facts.game = character_facts();
    facts.messages = msg_history().lines();
    facts.view = gfx_frameText();
    return facts;
}

void morgue_record(const MORGUE_FACTS &facts)
{
    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    if (!avatar)
        return;
    std::string path = morgue_write(MORGUE_FOLDER, facts.stamp, morgue_text(*glbMap, *avatar, facts));
    if (path.empty())
        return;
    // Named from the game folder, where the player finds it.
    std::string shown = path.substr(3);
    std::fprintf(stderr, "orcvale: the record of this game is %s in the game folder\n",
                 shown.c_str());
    msg_report(("The record of this game is in " + shown + ".").c_str());
}
