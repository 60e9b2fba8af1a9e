// Reading a file that comes from outside: never blocking, only a regular file, never past a cap.
#pragma once

#include <cstddef>
#include <string>

enum CHECKED_FAULT {
    CHECKED_OK,
    // Nothing at the path (a dangling link too).
    CHECKED_MISSING,
    // A folder, a pipe, a device, a socket, or a link to one.
    CHECKED_NOT_REGULAR,
    CHECKED_TOO_LARGE,
    // It exists but could not be opened or read (permission, an I/O error).
    CHECKED_UNREADABLE,
};

struct CHECKED_READ {
    CHECKED_FAULT fault = CHECKED_OK;
    // Why it was refused, for a message ("not a regular file", strerror's text); empty when read.
    std::string why;
    // The permission bits of the file checked.
    unsigned mode = 0;

    explicit operator bool() const { return fault == CHECKED_OK; }
};

// Reads the whole of path into bytes when it is a regular file of at most cap bytes.
[[nodiscard]] CHECKED_READ file_readChecked(const std::string &path, size_t cap,
                                            std::string &bytes);

// The same checks without reading, for a file another library opens by its path.
[[nodiscard]] CHECKED_READ file_checkReadable(const std::string &path, size_t cap);
