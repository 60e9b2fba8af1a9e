// CONFIG: the player's settings, read from and written back to the settings file.
#pragma once

#include "core/buf.h"
#include "world/save_file.h"

#include <string>

// Interface thread only.
class CONFIG
{
  public:
    // Holds the defaults until load reads a file.
    CONFIG();

    // A missing file gives the defaults silently; a malformed file, or one that lacks a
    // setting, gives the default for each setting not read and one line on standard error,
    // as does a file that cannot be read at all or is a folder.
    void load(const char *path);
    // Replaces the file atomically; on failure the old file stays, one line goes to standard
    // error and the result is false. The player's file is never lost: one that could not be
    // read, or is read-only, is left as it is (false, one line); the text of a malformed one
    // is kept beside it as path.bad first.
    [[nodiscard]] bool save(const char *path, FILE_OPS &ops = FILE_OPS::system()) const;
    // The file's text as save writes it.
    BUF text() const;

    void setDefaults();

    struct {
        bool dynamic;
    } coins;
    struct {
        bool enable;
        BUF file;
        int volume;
    } music;
    struct {
        bool full;
    } screen;

  private:
    enum FILE_STATE { FILE_MISSING, FILE_READ, FILE_MALFORMED, FILE_UNREADABLE, FILE_FOLDER };
    bool keepMalformed(const char *path, FILE_OPS &ops) const;

    FILE_STATE myFileState = FILE_MISSING;
    // What a malformed file held, for path.bad.
    std::string myOriginal;
};
