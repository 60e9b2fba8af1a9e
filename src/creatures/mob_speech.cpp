// MOB: what villagers in view say now and then, in speech bubbles over their heads.
#include "creatures/mob.h"

#include "core/rand.h"
#include "core/text.h"
#include "creatures/msg.h"
#include "world/game_state.h"
#include "world/map.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{

const EVENTTYPE_NAMES BUBBLE = EVENTTYPE_NAMES(EVENTTYPE_LONG | EVENTTYPE_SHOUT);
// Villagers take turns: after one speaks, all keep quiet this long.
const int QUIET_TURNS = 15;

// A saying entry holds one saying per paragraph. A bubble keeps a pointer to its text, so each
// entry's sayings are split once and kept for the rest of the run.
const std::vector<std::string> &sayings(const std::string &key)
{
    static std::mutex lock;
    static std::map<std::string, std::vector<std::string>> split;
    std::lock_guard<std::mutex> hold(lock);
    BUF entry = text_exists(key.c_str()) ? text_lookup(key.c_str()) : BUF();
    std::string text = entry.isstring() ? entry.buffer() : "";
    auto found = split.try_emplace(key + '\n' + text);
    std::vector<std::string> &lines = found.first->second;
    if (!found.second)
        return lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\n\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Null for none.
const char *drawSaying(const std::string &key)
{
    const std::vector<std::string> &lines = sayings(key);
    return lines.empty() ? nullptr : lines[size_t(rand_choice(int(lines.size())))].c_str();
}

// The farmer's talk follows the pass and the fields.
const char *farmerSaying(const std::string &key)
{
    const char *line = drawSaying(key);
    if (glbQuestActive[0] && rand_chance(20))
        line = drawSaying(key + "::pass");
    if (glbQuestActive[1] && rand_chance(50))
        line = drawSaying(key + "::frost");
    return line;
}

} // namespace

void MOB::aiTrySpeaking()
{
    MAP *map = getMap();
    MOB *avatar = map ? map->getAvatar() : nullptr;
    if (!avatar || avatar == this || avatar->isDead())
        return;
    if (!(myPos.flag() & MAPFLAG_FOV) || !isFriends(avatar))
        return;
    int now = spd_gettime();
    if (now - QUIET_TURNS <= glb_game().myLastSaying || !rand_chance(10))
        return;

    std::string key = std::string("say::") + getDef().name;
    const char *line = myDefinition == MOB_FARMER ? farmerSaying(key) : drawSaying(key);
    if (!line)
        return;
    ATTR_NAMES attr = ATTR_LIGHTGREEN;
    if (hasItem(ITEM_SICK)) {
        line = "*cough*";
        attr = ATTR_LIGHTORANGE;
    }
    glb_game().myLastSaying = now;
    postEvent(BUBBLE, ' ', attr, line);
    // Kept in the history to be read again, though it is no news to stop a walk for.
    MSG_ROUTINE passing;
    if (hasItem(ITEM_SICK))
        msg_format("%S <cough>.", this);
    else
        msg_format("%S <say>, \"%o\"", this, line);
}
