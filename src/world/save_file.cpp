// Atomic writing of a whole file through a temporary one, keeping a damaged one aside, and
// reading a file whole.
#include "world/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Replaces a file by writing a temporary one beside it, syncing and closing that, renaming it over
// the target and syncing the folder. Until the rename the old file stays untouched, so a failed
// write costs only the temporary file. The saving steps make their system calls through the
// FILE_OPS they are given, while reading uses stdio directly.
int FILE_OPS::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FILE_OPS::write(int fd, const void *data, size_t n)
{
    return ::write(fd, data, n);
}

int FILE_OPS::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FILE_OPS::fsync(int fd)
{
    return ::fsync(fd);
}

int FILE_OPS::close(int fd)
{
    return ::close(fd);
}

int FILE_OPS::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FILE_OPS::unlink(const char *path)
{
    return ::unlink(path);
}

FILE_OPS &FILE_OPS::system()
{
    static FILE_OPS ops;
    return ops;
}

namespace
{

// The one line on standard error, its reason also in why when given.
bool report(const std::string &path, const char *step, std::string *why)
{
    const std::string reason = std::string(step) + " failed: " + std::strerror(errno);
    std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), reason.c_str());
    if (why)
        *why = reason;
    return false;
}

bool writeAll(FILE_OPS &ops, int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    // "a.sav" gives ".", "/a.sav" gives "/" and "/x/a.sav" gives "/x".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// After the rename the new file is in place; this only makes the rename itself durable.
bool syncFolder(FILE_OPS &ops, const std::string &path, std::string *why)
{
    int fd = ops.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return report(path, "opening its folder", why);
    bool ok = ops.fsync(fd) == 0;
    if (!ok)
        report(path, "syncing its folder", why);
    ops.close(fd);
    return ok;
}

// The mode of the regular file at path, or -1 for none.
int modeToKeep(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return int(st.st_mode & 07777);
}

// O_EXCL with O_CREAT refuses a link even when it dangles, and O_NOFOLLOW says so twice.
int createNew(FILE_OPS &ops, const std::string &tmp)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ops.open(tmp.c_str(), flags, SAVE_NEW_MODE);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    // Left by a write that was cut off, or planted: removing the name never touches what a
    // link names, and a folder in the way stays and fails the write.
    ops.unlink(tmp.c_str());
    return ops.open(tmp.c_str(), flags, SAVE_NEW_MODE);
}

bool writeAtomically(const std::string &path, const std::string &bytes, int mode, FILE_OPS &ops,
                     std::string *why)
{
    std::string tmp = path + ".tmp";
    int fd = createNew(ops, tmp);
    if (fd < 0)
        return report(path, "creating the temporary file", why);
    const char *failed = nullptr;
    if (mode >= 0 && ops.fchmod(fd, mode_t(mode)) != 0)
        failed = "keeping the mode";
    else if (!writeAll(ops, fd, bytes))
        failed = "writing";
    else if (ops.fsync(fd) != 0)
        failed = "syncing";
    if (failed) {
        report(path, failed, why);
        ops.close(fd);
        ops.unlink(tmp.c_str());
        return false;
    }
    if (ops.close(fd) != 0) {
        report(path, "closing", why);
        ops.unlink(tmp.c_str());
        return false;
    }
    if (ops.rename(tmp.c_str(), path.c_str()) != 0) {
        report(path, "renaming", why);
        ops.unlink(tmp.c_str());
        return false;
    }
    return syncFolder(ops, path, why);
}

} // namespace

bool save_writeAtomically(const std::string &path, const std::string &bytes, FILE_OPS &ops,
                          std::string *why)
{
    return writeAtomically(path, bytes, modeToKeep(path), ops, why);
}

bool save_writeAtomicallyWithMode(const std::string &path, const std::string &bytes, mode_t mode,
                                  FILE_OPS &ops, std::string *why)
{
    return writeAtomically(path, bytes, int(mode), ops, why);
}

namespace
{

// Renames from to to unless something is at to: EEXIST then.
int renameNoReplace(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: the look and the rename are not one step, but nothing
    // else of the game writes these names.
    struct stat st;
    if (lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

} // namespace

bool save_keepAside(const std::string &path, std::string &keptAs, std::string &why)
{
    for (int n = 0; n < 1000; n++) {
        keptAs = path + ".damaged" + (n ? "." + std::to_string(n) : "");
        if (renameNoReplace(path.c_str(), keptAs.c_str()) == 0)
            return true;
        if (errno != EEXIST) {
            why = std::strerror(errno);
            keptAs.clear();
            return false;
        }
    }
    why = "every name it could be kept under is taken";
    keptAs.clear();
    return false;
}

bool save_readWhole(const std::string &path, std::string &bytes)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.append(chunk, n);
    // fread gives 0 both at the end and on an error; ferror tells them apart. After an error bytes
    // holds the part that was read.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
