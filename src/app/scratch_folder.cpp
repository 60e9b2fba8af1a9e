// SCRATCH_FOLDER: made beside the save folder, entered, and removed with what the game wrote.
#include "app/scratch_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

bool SCRATCH_FOLDER::enter(const char *purpose)
{
    std::string pattern = std::string("../") + purpose + ".XXXXXX";
    myHome = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (myHome < 0 || !mkdtemp(pattern.data()))
        return fail(std::string("could not make a folder for the ") + purpose);
    myName = pattern;
    if (chdir(pattern.c_str()) != 0)
        return fail(std::string("could not enter the folder for the ") + purpose);
    return true;
}

void SCRATCH_FOLDER::leave()
{
    if (myHome < 0)
        return;
    if (fchdir(myHome) != 0)
        (void)fail("could not go back to the save folder");
    else if (!myName.empty() && !removeAll())
        (void)fail("could not remove " + myName);
    close(myHome);
    myHome = -1;
}

bool SCRATCH_FOLDER::removeAll() const
{
    DIR *dir = opendir(myName.c_str());
    if (!dir)
        return false;
    bool removed = true;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            removed = unlink((myName + "/" + name).c_str()) == 0 && removed;
    }
    closedir(dir);
    return rmdir(myName.c_str()) == 0 && removed;
}

bool SCRATCH_FOLDER::fail(const std::string &what)
{
    std::fprintf(stderr, "orcvale: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}
