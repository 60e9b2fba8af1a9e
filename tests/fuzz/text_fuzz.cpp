// libFuzzer target: the text database reads any file without a fault, and every entry it
// keeps can be looked up by its key.
#include "core/text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a path; each fuzzing process has a file of its own.
    static const std::string path = "/tmp/orc_text_fuzz." + std::to_string(getpid());
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    if (!text_loadfile(path.c_str()))
        std::abort();
    for (int i = 0; i < glbTextKey.entries(); i++)
        if (!text_exists(glbTextKey(i)) || !text_lookup(glbTextKey(i)).buffer())
            std::abort();
    text_clear();
    std::remove(path.c_str());
    return 0;
}
