// Writing a file so that a failure never leaves it half-written, and the calls it makes.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

// The file calls the save makes, so that tests can make any one of them fail.
class FILE_OPS
{
  public:
    virtual ~FILE_OPS() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t n);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);

    // The calls straight to the system.
    static FILE_OPS &system();
};

// Writes bytes to path + ".tmp", created new so that nothing planted there (a link, a stale
// file) is written through, syncs it, renames it over path and syncs the folder. The file keeps
// the mode of the regular file it replaces; a new one is made SAVE_NEW_MODE less the umask. On
// an error the temporary file is removed, path is left as it was, one line naming the step goes
// to standard error, and false comes back with the same words in why when given.
[[nodiscard]] bool save_writeAtomically(const std::string &path, const std::string &bytes,
                                        FILE_OPS &ops = FILE_OPS::system(),
                                        std::string *why = nullptr);
// The same, the file given mode whatever was there: the text of one file kept under another name.
[[nodiscard]] bool save_writeAtomicallyWithMode(const std::string &path, const std::string &bytes,
                                                mode_t mode, FILE_OPS &ops = FILE_OPS::system(),
                                                std::string *why = nullptr);

constexpr mode_t SAVE_NEW_MODE = 0644;

// The largest saved game read: the deepest levels built save in about 150 kB.
constexpr size_t SAVE_MAX_BYTES = 16 << 20;

// A saved game that could not be loaded, and what became of it.
struct SAVE_REFUSAL {
    // Why it was not loaded; empty when nothing was refused.
    std::string why;
    // Where it was moved; empty when it could not be, and it stays where it was.
    std::string keptAs;
    // Why it could not be moved.
    std::string moveFault;
};

// Moves what is at path (a file of any kind, a folder, a link) to the first name of path +
// ".damaged", ".damaged.1", ... that is free, never over one that is there; keptAs is the name
// it took. False, with the reason in why, when it could not be moved.
[[nodiscard]] bool save_keepAside(const std::string &path, std::string &keptAs, std::string &why);

// The whole file; false when it cannot be opened or read.
bool save_readWhole(const std::string &path, std::string &bytes);
