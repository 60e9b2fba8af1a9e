// The settings file: read through the checked reader, written whole and atomically from the table.
#include "app/config.h"

#include "app/config_settings.h"
#include "core/checked_file.h"
#include "world/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace
{

// The reader unescapes what is escaped here, so the text comes back as it was; a raw line feed
// would end the string.
std::string quoted(const char *text)
{
    std::string out = "\"";
    for (const char *p = text; *p; p++) {
        if (*p == '\n')
            out += "\\n";
        else if (*p == '\r')
            out += "\\r";
        else if (*p == '"' || *p == '\\')
            out += std::string("\\") + *p;
        else
            out += *p;
    }
    return out + "\"";
}

std::string written(bool value)
{
    return value ? "true" : "false";
}

std::string written(int value)
{
    return std::to_string(value);
}

std::string written(const BUF &value)
{
    return quoted(value.buffer() ? value.buffer() : "");
}

// A file without any write permission was made so by its owner; root could still rename over it.
bool isReadOnly(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

// A name that opens to nothing but is there (a dangling link) is not a missing file.
bool isAbsent(const char *path)
{
    struct stat st;
    return lstat(path, &st) != 0 && errno == ENOENT;
}

} // namespace

CONFIG::CONFIG()
{
    setDefaults();
}

void CONFIG::load(const char *path)
{
    setDefaults();
    myFileState = FILE_MISSING;
    myOriginal.clear();
    std::string text;
    CHECKED_READ got = file_readChecked(path, CONFIG_MAX_BYTES, text);
    if (got.fault == CHECKED_MISSING && isAbsent(path))
        return;
    if (!got) {
        myFileState = FILE_UNREADABLE;
        fprintf(stderr, "%s cannot be read (%s); the defaults are used\n", path, got.why.c_str());
        return;
    }
    std::string why;
    if (!read(text, why)) {
        myFileState = FILE_MALFORMED;
        myOriginal = std::move(text);
        myOriginalMode = mode_t(got.mode);
        fprintf(stderr, "%s, %s; the defaults are used\n", path, why.c_str());
        return;
    }
    myFileState = FILE_READ;
    if (!why.empty())
        fprintf(stderr, "%s has %s; the default is used\n", path, why.c_str());
}

BUF CONFIG::text() const
{
    // The table reaches the fields for reading and writing alike; here they are only read.
    CONFIG &self = const_cast<CONFIG &>(*this);
    std::string out;
    for (size_t s = 0; s < NUM_CONFIG_SETTINGS; s++) {
        const char *section = CONFIG_SETTINGS[s].section;
        bool first = true;
        for (size_t before = 0; before < s && first; before++)
            first = std::strcmp(CONFIG_SETTINGS[before].section, section) != 0;
        if (!first)
            continue;
        out += std::string(section) + "\n{\n";
        for (size_t k = s; k < NUM_CONFIG_SETTINGS; k++) {
            if (std::strcmp(CONFIG_SETTINGS[k].section, section) != 0)
                continue;
            out += std::string("    ") + CONFIG_SETTINGS[k].key + " = " +
                   std::visit([&](auto field) { return written(field(self)); },
                              CONFIG_SETTINGS[k].field) +
                   "\n";
        }
        out += "}\n\n";
    }
    BUF result;
    result.strcpy(out.c_str());
    return result;
}

bool CONFIG::keepMalformed(const char *path, FILE_OPS &ops) const
{
    std::string bad = std::string(path) + ".bad";
    // The kept text is the player's file, and keeps its mode whatever an older one had.
    if (!save_writeAtomicallyWithMode(bad, myOriginal, myOriginalMode, ops))
        return false;
    fprintf(stderr, "%s could not be read whole; its text is kept in %s\n", path, bad.c_str());
    return true;
}

bool CONFIG::save(const char *path, FILE_OPS &ops) const
{
    const char *why = nullptr;
    if (myFileState == FILE_UNREADABLE)
        why = "could not be read";
    else if (myFileState != FILE_MISSING && isReadOnly(path))
        why = "is read-only";
    if (why) {
        fprintf(stderr, "%s %s, so it is left as it is and these settings are not kept\n", path,
                why);
        return false;
    }
    if (myFileState == FILE_MALFORMED && !keepMalformed(path, ops))
        return false;
    BUF contents = text();
    return save_writeAtomically(path, std::string(contents.buffer(), size_t(contents.strlen())),
                                ops);
}
