// libFuzzer target: the replay reader takes any text without a fault, and a replay it accepts
// is written and read back to the same seed and steps.
#include "engine/replay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
bool sameStep(const REPLAY_STEP &a, const REPLAY_STEP &b)
{
    if (a.myQuit != b.myQuit)
        return false;
    if (a.myQuit)
        return a.myNewSeed == b.myNewSeed;
    return a.myCommand.myAction == b.myCommand.myAction && a.myCommand.myDX == b.myCommand.myDX &&
           a.myCommand.myDY == b.myCommand.myDY && a.myCommand.myDZ == b.myCommand.myDZ;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The writer takes a path; each fuzzing process has a file of its own.
    static const std::string path = "/tmp/orc_replay_fuzz." + std::to_string(getpid());
    REPLAY replay;
    std::string why;
    if (!replay_parse(std::string(reinterpret_cast<const char *>(data), size), replay, why)) {
        if (why.empty())
            std::abort();
        return 0;
    }
    REPLAY again;
    if (!replay_write(path, replay) || !replay_read(path, again, why))
        std::abort();
    if (again.mySeed != replay.mySeed || again.mySteps.size() != replay.mySteps.size())
        std::abort();
    for (size_t i = 0; i < replay.mySteps.size(); i++)
        if (!sameStep(replay.mySteps[i], again.mySteps[i]))
            std::abort();
    std::remove(path.c_str());
    return 0;
}
