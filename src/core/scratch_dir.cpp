// SCRATCH_DIR: the folder made, locked while in use, and removed whole; stale ones found by lock.
#include "core/scratch_dir.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A folder changed this recently may be one a run has made and not yet locked.
constexpr time_t FRESH_SECONDS = 60;

bool isScratchName(const std::string &name, const std::string &prefix)
{
    return name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + ".") == 0;
}

int removeEntry(const char *path, const struct stat *, int kind, struct FTW *)
{
    return kind == FTW_DP ? rmdir(path) : unlink(path);
}

bool removeTree(const std::string &path)
{
    return nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

// Open and unlocked: no living run holds it. The lock is let go with the descriptor.
bool isStale(const std::string &path)
{
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool stale = fstat(fd, &st) == 0 && std::time(nullptr) - st.st_mtime > FRESH_SECONDS &&
                 flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return stale;
}

} // namespace

int scratch_removeStale(const std::string &parent, const std::string &prefix)
{
    DIR *dir = opendir(parent.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent *entry = readdir(dir)) {
        const std::string path = parent + "/" + entry->d_name;
        if (isScratchName(entry->d_name, prefix) && isStale(path) && removeTree(path))
            removed++;
    }
    closedir(dir);
    return removed;
}

SCRATCH_DIR::~SCRATCH_DIR()
{
    if (myLock >= 0)
        close(myLock);
}

bool SCRATCH_DIR::make(const std::string &parent, const std::string &prefix)
{
    scratch_removeStale(parent, prefix);
    std::string pattern = parent + "/" + prefix + ".XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return false;
    myPath = pattern;
    myLock = open(myPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (myLock < 0 || flock(myLock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (myLock >= 0)
            close(myLock);
        myLock = -1;
        rmdir(myPath.c_str());
        myPath.clear();
        errno = error;
        return false;
    }
    return true;
}

bool SCRATCH_DIR::remove()
{
    if (myPath.empty())
        return true;
    const bool removed = removeTree(myPath);
    myPath.clear();
    return removed;
}
