// libFuzzer target: the command line reader takes any arguments without a fault, and what it
// accepts is in range. The input's bytes are the arguments, each ended by a zero byte.
#include "app/cmdline.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> args = {"orcvale"};
    std::string arg;
    for (size_t i = 0; i < size; i++) {
        if (data[i]) {
            arg += char(data[i]);
            continue;
        }
        args.push_back(arg);
        arg.clear();
    }
    if (!arg.empty())
        args.push_back(arg);
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    COMMAND_LINE options;
    if (!parseCommandLine(int(args.size()), argv.data(), options))
        return 0;
    const bool defaultCell = options.cellW == 0 && options.cellH == 0;
    const bool cellInRange =
        options.cellW >= 1 && options.cellW <= 1000 && options.cellH >= 1 && options.cellH <= 1000;
    if (!defaultCell && !cellInRange)
        std::abort();
    if (options.hasSeed && (options.seed < 0 || options.seed > 0xffffffffL))
        std::abort();
    return 0;
}
