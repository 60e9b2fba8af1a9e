// libFuzzer target: the settings reader takes any file without a fault, and the settings it
// read are written and read back unchanged.
#include "app/config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
// Durability is not what is fuzzed; without the syncs a run is many times faster.
class UNSYNCED_OPS : public FILE_OPS
{
  public:
    int fsync(int) override { return 0; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a path; each fuzzing process has files of its own, in memory where it
    // can, since a loaded machine's disk makes each removal and rename cost a millisecond.
    static const std::string path =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/orc_cfg_fuzz." +
        std::to_string(getpid());
    static const std::string again = path + ".again";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    CONFIG config;
    config.load(path.c_str());
    const std::string text = config.text().buffer();
    std::remove(again.c_str());
    UNSYNCED_OPS ops;
    if (!config.save(again.c_str(), ops))
        std::abort();
    CONFIG reread;
    reread.load(again.c_str());
    if (text != reread.text().buffer())
        std::abort();
    std::remove(path.c_str());
    std::remove((path + ".bad").c_str());
    std::remove(again.c_str());
    std::remove((again + ".bad").c_str());
    return 0;
}
