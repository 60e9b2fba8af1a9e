// DIRECTORY: a thin reader over the platform's folder calls.
#include "world/dircontrol.h"

#include <cstring>

// The object owns at most one folder handle, which opendir replaces and the destructor closes,
// while readdir steps through it.
DIRECTORY::~DIRECTORY()
{
    close();
}

void DIRECTORY::close()
{
    if (myDir)
        ::closedir(myDir);
    myDir = nullptr;
}

int DIRECTORY::opendir(const char *path)
{
    close();
    myDir = ::opendir(path);
    return myDir ? 0 : -1;
}

const char *DIRECTORY::readdir()
{
    if (!myDir)
        return nullptr;
    while (struct dirent *entry = ::readdir(myDir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        // The name is copied because the next ::readdir may overwrite the entry.
        myName = entry->d_name;
        return myName.c_str();
    }
    return nullptr;
}
