// SCRATCH_FOLDER: made beside the save folder, entered, and removed with what the game wrote.
#include "app/scratch_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// Keeps a descriptor on the starting folder before moving into the new one, so that leave can
// return through it whatever the path. When enter fails after that, the descriptor stays open for
// leave to close.
bool SCRATCH_FOLDER::enter(const char *purpose)
{
    myHome = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (myHome < 0 || !myFolder.make("..", purpose))
        return fail(std::string("could not make a folder for the ") + purpose);
    if (chdir(myFolder.path().c_str()) != 0)
        return fail(std::string("could not enter the folder for the ") + purpose);
    return true;
}

void SCRATCH_FOLDER::leave()
{
    // Negative when nothing was opened or leave has already run.
    if (myHome < 0)
        return;
    const std::string name = myFolder.path();
    // The folder is removed only once the process has stepped out of it.
    if (fchdir(myHome) != 0)
        (void)fail("could not go back to the save folder");
    else if (!myFolder.remove())
        (void)fail("could not remove " + name);
    close(myHome);
    myHome = -1;
}

bool SCRATCH_FOLDER::fail(const std::string &what)
{
    std::fprintf(stderr, "orcvale: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}
