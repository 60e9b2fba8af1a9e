// Atomic writing of a whole file through a temporary one, and reading a file whole.
#include "world/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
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

// Reads errno, so it has to run before a close or unlink can overwrite it. The constant false lets
// callers return it directly.
bool report(const std::string &path, const char *step)
{
    std::fprintf(stderr, "Could not save %s: %s failed: %s\n", path.c_str(), step,
                 std::strerror(errno));
    return false;
}

bool writeAll(FILE_OPS &ops, int fd, const std::string &bytes)
{
    size_t done = 0;
    // A write may take only part: if 4 of 10 bytes go out, the next call offers the 6 from offset
    // 4. An interrupted call is repeated, and a result of 0 counts as failure so the loop cannot
    // spin.
    while (done < bytes.size()) {
        ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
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
bool syncFolder(FILE_OPS &ops, const std::string &path)
{
    int fd = ops.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return report(path, "opening its folder");
    bool ok = ops.fsync(fd) == 0;
    if (!ok)
        report(path, "syncing its folder");
    ops.close(fd);
    return ok;
}

} // namespace

bool save_writeAtomically(const std::string &path, const std::string &bytes, FILE_OPS &ops)
{
    // Being in the target's folder keeps the rename within one directory. O_TRUNC empties a
    // leftover from an earlier run.
    std::string tmp = path + ".tmp";
    int fd = ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return report(path, "creating the temporary file");
    const char *failed = nullptr;
    if (!writeAll(ops, fd, bytes))
        failed = "writing";
    else if (ops.fsync(fd) != 0)
        failed = "syncing";
    if (failed) {
        report(path, failed);
        ops.close(fd);
        ops.unlink(tmp.c_str());
        return false;
    }
    // close can still report a write error, so it is checked before the rename.
    if (ops.close(fd) != 0) {
        report(path, "closing");
        ops.unlink(tmp.c_str());
        return false;
    }
    if (ops.rename(tmp.c_str(), path.c_str()) != 0) {
        report(path, "renaming");
        ops.unlink(tmp.c_str());
        return false;
    }
    // False here means the new file is in place but its rename may not survive a crash.
    return syncFolder(ops, path);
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
