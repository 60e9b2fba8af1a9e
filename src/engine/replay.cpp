// REPLAY: the text form of a recorded game.
#include "engine/replay.h"

#include "core/checked_file.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "creatures/shop.h"
#include "items/item.h"
#include "world/map.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{
// Turns a recorded game into lines of text and back, and fits old recordings to the present
// engine. Reading runs from replay_read, which caps the size, to replay_parse, which takes header,
// seed and steps in that order and stops at the first bad line. Playback passes each command
// through replay_command, which resolves pack places against the level it is given, so that level
// must be in the state just before the command.
const int OLDEST_VERSION = 1;

// -1, which no item has, for a place past the pack's ends.
int32_t identityAt(const MOB *avatar, int32_t place)
{
    const PTRLIST<ITEM *> &items = avatar->inventory();
    return place >= 0 && place < items.entries() ? items(place)->getUID() : -1;
}

bool parseHeader(const std::string &line, int &version)
{
    // The whole line must equal a header as replay_header writes it, so a trailing space or
    // carriage return is refused.
    for (int v = OLDEST_VERSION; v <= REPLAY_VERSION; v++)
        if (line == replay_header(v)) {
            version = v;
            return true;
        }
    return false;
}

// A whole number in [lo, hi] and nothing else but spaces around it.
bool parseNumber(const char *&text, long long lo, long long hi, long long &value)
{
    while (*text == ' ')
        text++;
    if (!*text)
        return false;
    char *end = nullptr;
    // strtoll sets errno on overflow but never clears it; a stale ERANGE would refuse a good
    // number.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < lo || value > hi)
        return false;
    // Moves the caller's pointer past the number, so that the next call reads the next field;
    // "12x" fails on the character after it.
    text = end;
    return *text == ' ' || *text == '\0';
}

bool atEnd(const char *text)
{
    while (*text == ' ')
        text++;
    return !*text;
}

bool parseStep(const std::string &line, REPLAY_STEP &step)
{
    const char *text = line.c_str();
    long long value = 0;
    // text[4] can be read because four characters matched before it; at worst it is the closing
    // NUL.
    if (!std::strncmp(text, "quit", 4) && (text[4] == ' ')) {
        text += 4;
        if (!parseNumber(text, 0, UINT32_MAX, value) || !atEnd(text))
            return false;
        step.myQuit = true;
        step.myNewSeed = long(value);
        return true;
    }
    // The order of the fields on the line, which replay_write must share. A bad later field leaves
    // the step half filled, and replay_parse then drops it.
    int32_t *fields[4] = {&step.myCommand.myAction, &step.myCommand.myDX, &step.myCommand.myDY,
                          &step.myCommand.myDZ};
    for (int32_t *field : fields) {
        if (!parseNumber(text, INT32_MIN, INT32_MAX, value))
            return false;
        *field = int32_t(value);
    }
    return atEnd(text);
}

bool refuse(std::string &why, int line, const char *what)
{
    why = "line " + std::to_string(line) + ": " + what;
    return false;
}

// The line is read as a C string, which would end at a NUL byte and take what comes before it.
bool nextLine(std::istringstream &lines, std::string &line)
{
    return std::getline(lines, line) && line.find('\0') == std::string::npos;
}
} // namespace

std::string replay_header(int version)
{
    return "orcvale replay " + std::to_string(version);
}

bool replay_write(const std::string &path, const REPLAY &replay)
{
    // The header carries the replay's own version, since its item numbers are written unconverted
    // and would be misread under the other one.
    std::string text =
        replay_header(replay.myVersion) + "\nseed " + std::to_string(replay.mySeed) + "\n";
    for (const REPLAY_STEP &step : replay.mySteps) {
        const COMMAND &c = step.myCommand;
        if (step.myQuit)
            text += "quit " + std::to_string(step.myNewSeed) + "\n";
        else
            text += std::to_string(c.myAction) + " " + std::to_string(c.myDX) + " " +
                    std::to_string(c.myDY) + " " + std::to_string(c.myDZ) + "\n";
    }
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may fail to reach the file only at fclose, so its result counts too. It
    // stands first so that a short write still closes the file.
    return std::fclose(file) == 0 && written;
}

bool replay_parse(const std::string &text, REPLAY &out, std::string &why)
{
    // Filled apart from out, which keeps its old value when any line is refused.
    REPLAY replay;
    std::istringstream lines(text);
    std::string line;
    int number = 1;
    if (!nextLine(lines, line) || !parseHeader(line, replay.myVersion))
        return refuse(why, number, "not a replay file of version 1 or 2");
    number++;
    const char *seed = nullptr;
    long long value = 0;
    if (!nextLine(lines, line) || std::strncmp(line.c_str(), "seed ", 5) ||
        !parseNumber(seed = line.c_str() + 5, 0, UINT32_MAX, value) || !atEnd(seed))
        return refuse(why, number, "no seed from 0 to 4294967295");
    replay.mySeed = long(value);
    // Not nextLine, whose false would make a NUL byte look like the end of the text. An empty line
    // between steps is refused, but the final line feed makes no extra line.
    while (std::getline(lines, line)) {
        number++;
        // Tested before the step is added, so exactly REPLAY_MAX_STEPS steps still pass.
        if (replay.mySteps.size() >= REPLAY_MAX_STEPS)
            return refuse(why, number, "too many steps");
        REPLAY_STEP step;
        if (line.find('\0') != std::string::npos)
            return refuse(why, number, "a NUL byte");
        if (!parseStep(line, step))
            return refuse(why, number, "not a step: four whole numbers or \"quit\" and a seed");
        replay.mySteps.push_back(step);
    }
    out = std::move(replay);
    return true;
}

bool replay_read(const std::string &path, REPLAY &out, std::string &why)
{
    std::string text;
    CHECKED_READ read = file_readChecked(path, size_t(REPLAY_MAX_BYTES), text);
    if (read.fault == CHECKED_TOO_LARGE) {
        why = "too large for " + std::to_string(REPLAY_MAX_STEPS) + " steps";
        return false;
    }
    if (!read) {
        why = read.why;
        return false;
    }
    return replay_parse(text, out, why);
}

COMMAND replay_command(const REPLAY &replay, const COMMAND &command, const MAP *level)
{
    const MOB *avatar = level ? level->getAvatar() : nullptr;
    // Version 2 commands already hold identities; converting them again would take an identity for
    // a place.
    if (replay.myVersion >= 2 || !avatar)
        return command;
    COMMAND named = command;
    switch (command.myAction) {
    case ACTION_DROP:
    case ACTION_BREAK:
    case ACTION_QUAFF:
    case ACTION_EAT:
    case ACTION_WEAR:
        // With items of ids 40, 57 and 63 in the pack, place 2 becomes 63 and place 3 becomes -1.
        named.myDX = identityAt(avatar, command.myDX);
        break;
    case ACTION_THROW:
        named.myDZ = identityAt(avatar, command.myDZ);
        break;
    case ACTION_SHOP:
        // Only these two shop actions have a pack place converted; for the others myDZ stays as
        // recorded.
        if (command.myDX == SHOP_REPAIR || command.myDX == SHOP_IDENTIFY)
            named.myDZ = identityAt(avatar, command.myDZ);
        break;
    default:
        break;
    }
    return named;
}

void replay_startAfresh()
{
    msg_restart();
}

std::string replay_describe(const MAP *map)
{
    const MOB *avatar = map ? map->getAvatar() : nullptr;
    if (!avatar)
        return "no level";
    const POS &pos = avatar->getPos();
    return "depth " + std::to_string(map->getLevel()) + ", room " + std::to_string(pos.roomId()) +
           " (" + std::to_string(pos.x()) + ", " + std::to_string(pos.y()) + ") facing " +
           std::to_string(pos.angle()) + ", health " + std::to_string(avatar->getHP());
}
