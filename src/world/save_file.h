// Writing a file so that a failure never leaves it half-written, and the calls it makes.
#pragma once

#include <string>

#include <sys/types.h>

// The file calls the save makes, so that tests can make any one of them fail.
class FILE_OPS
{
  public:
    virtual ~FILE_OPS() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t n);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);

    // The calls straight to the system.
    static FILE_OPS &system();
};

// Writes bytes to path + ".tmp", syncs it, renames it over path and syncs the folder. On an
// error the temporary file is removed, path is left as it was, and one line naming the step
// goes to standard error; false then.
[[nodiscard]] bool save_writeAtomically(const std::string &path, const std::string &bytes,
                                        FILE_OPS &ops = FILE_OPS::system());

// The whole file; false when it cannot be opened or read.
bool save_readWhole(const std::string &path, std::string &bytes);
