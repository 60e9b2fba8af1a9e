// Reading a file from outside through one set of checks, so that a pipe, a device or a huge
// file at a data path is refused with a reason rather than hanging or exhausting the program.
#include "core/checked_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

CHECKED_READ refused(CHECKED_FAULT fault, std::string why)
{
    CHECKED_READ result;
    result.fault = fault;
    result.why = std::move(why);
    return result;
}

CHECKED_READ fromErrno(int error)
{
    return refused(error == ENOENT ? CHECKED_MISSING : CHECKED_UNREADABLE, std::strerror(error));
}

std::string capText(size_t cap)
{
    return "larger than " + std::to_string(cap) + " bytes";
}

// Opens path without blocking (a pipe with no writer would wait for one) and checks what the
// descriptor is, not what the name was when looked at, so nothing can be swapped in between.
CHECKED_READ openChecked(const std::string &path, size_t cap, int &fd)
{
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno);
    struct stat info;
    if (fstat(fd, &info) != 0)
        return fromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return refused(CHECKED_NOT_REGULAR, "not a regular file");
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > cap)
        return refused(CHECKED_TOO_LARGE, capText(cap));
    CHECKED_READ result;
    result.mode = unsigned(info.st_mode & 07777);
    return result;
}

class FD_CLOSER
{
  public:
    explicit FD_CLOSER(int &fd) : myFd(fd) {}
    ~FD_CLOSER()
    {
        if (myFd >= 0)
            close(myFd);
    }
    FD_CLOSER(const FD_CLOSER &) = delete;
    FD_CLOSER &operator=(const FD_CLOSER &) = delete;

  private:
    int &myFd;
};

} // namespace

CHECKED_READ file_readChecked(const std::string &path, size_t cap, std::string &bytes)
{
    bytes.clear();
    int fd = -1;
    FD_CLOSER closer(fd);
    CHECKED_READ result = openChecked(path, cap, fd);
    if (!result)
        return result;
    // The file may grow after fstat: read one byte past the cap to know.
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            return fromErrno(errno);
        }
        if (n == 0)
            return result;
        bytes.append(chunk, size_t(n));
        if (bytes.size() > cap) {
            bytes.clear();
            return refused(CHECKED_TOO_LARGE, capText(cap));
        }
    }
}

CHECKED_READ file_checkReadable(const std::string &path, size_t cap)
{
    int fd = -1;
    FD_CLOSER closer(fd);
    return openChecked(path, cap, fd);
}
