// DIRECTORY: reads the entry names of one folder.
#pragma once

#include <dirent.h>

#include <string>

class DIRECTORY
{
  public:
    DIRECTORY() = default;
    ~DIRECTORY();

    DIRECTORY(const DIRECTORY &) = delete;
    DIRECTORY &operator=(const DIRECTORY &) = delete;

    // Closes any open folder first. 0 on success, -1 on failure.
    int opendir(const char *path);
    // The next entry name, "." and ".." skipped; null at the end or with nothing open. Valid until
    // the next call.
    const char *readdir();

  private:
    void close();

    DIR *myDir = nullptr;
    std::string myName;
};
