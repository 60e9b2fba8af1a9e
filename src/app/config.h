// CONFIG: the player's settings, read from and written back to the settings file.
#pragma once

#include "core/buf.h"

// Interface thread only.
class CONFIG
{
  public:
    // Holds the defaults until load reads a file.
    CONFIG();

    // A missing file gives the defaults silently; a malformed file, or one that lacks a
    // setting, gives the default for each setting not read and one line on standard error.
    void load(const char *path);
    // Replaces the file atomically; on failure the old file stays, one line goes to standard
    // error and the result is false.
    bool save(const char *path) const;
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
};
