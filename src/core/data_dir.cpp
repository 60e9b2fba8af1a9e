// Where the shipped data is read from: the launcher's installation or the game folder.
#include "core/data_dir.h"

#include <cstdlib>

const char *const DATA_DIR_VARIABLE = "ORCVALE_DATA_DIR";

std::string data_path(const char *name)
{
    const char *dir = std::getenv(DATA_DIR_VARIABLE);
    std::string path = dir && *dir ? dir : "..";
    return path + "/" + name;
}
