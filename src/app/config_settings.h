// The keys of the settings file, one line each in the table of config_settings.cpp.
#pragma once

#include "app/config.h"

#include <cstddef>
#include <variant>

// Whether every file the game ever wrote holds a key: one missing from a file is told. A key
// added later is missing from older files, which read as before.
constexpr bool CONFIG_ALWAYS = true;
constexpr bool CONFIG_ADDED_LATER = false;

template <typename T> using CONFIG_FIELD = T &(*)(CONFIG &);

struct CONFIG_SETTING {
    const char *section;
    const char *key;
    // The field it sets: a bool is written true or false, an int in decimal, a BUF quoted.
    std::variant<CONFIG_FIELD<bool>, CONFIG_FIELD<int>, CONFIG_FIELD<BUF>> field;
    // The default, written as the file writes it.
    const char *byDefault;
    // CONFIG_ALWAYS or CONFIG_ADDED_LATER.
    bool always;
};

// In the order the file lists them; a section is written where its first key stands, with all
// its keys.
extern const CONFIG_SETTING CONFIG_SETTINGS[];
extern const size_t NUM_CONFIG_SETTINGS;
