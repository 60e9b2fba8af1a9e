// CONFIG: the player's settings, read from and written back to the settings file.
#pragma once

#include "core/buf.h"
#include "world/save_file.h"

#include <cstddef>
#include <string>

#include <sys/types.h>

// The largest settings file read; the game writes one of a few hundred bytes.
constexpr size_t CONFIG_MAX_BYTES = 1024 * 1024;

// Interface thread only.
class CONFIG
{
  public:
    // Holds the defaults until load reads a file.
    CONFIG();

    // A missing file gives the defaults silently. A file not of the form save writes (its
    // spacing and order aside) gives the defaults and one line on standard error, and its text
    // is kept as path.bad by the next save. One that cannot be read (not a regular file, too
    // large, not permitted) gives the defaults and one line, and is left as it is.
    void load(const char *path);
    // Reads the text of a settings file. False, with the line and the fault in why, for anything
    // but the form save writes; the defaults then. True when read; why then names the settings
    // every file the game wrote holds that this one lacks, which keep their defaults.
    [[nodiscard]] bool read(const std::string &text, std::string &why);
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
        // "auto", "software" or "gl": how frames reach the window (ui/gfx_renderer.h).
        BUF renderer;
    } screen;
    struct {
        // Health, mana and gold as numbers beside the depth and the orcs.
        bool numbers;
    } status;

  private:
    enum FILE_STATE { FILE_MISSING, FILE_READ, FILE_MALFORMED, FILE_UNREADABLE };
    bool keepMalformed(const char *path, FILE_OPS &ops) const;

    FILE_STATE myFileState = FILE_MISSING;
    // What a malformed file held, for path.bad, and its permissions.
    std::string myOriginal;
    mode_t myOriginalMode = 0600;
};
