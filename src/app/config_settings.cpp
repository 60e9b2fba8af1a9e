// The table of the settings file's keys: adding a setting is a field in CONFIG and a line here.
#include "app/config_settings.h"

const CONFIG_SETTING CONFIG_SETTINGS[] = {
    {"coins", "dynamic", [](CONFIG &c) -> bool & { return c.coins.dynamic; }, "true", CONFIG_ALWAYS},
    {"music", "enable", [](CONFIG &c) -> bool & { return c.music.enable; }, "false", CONFIG_ALWAYS},
    {"music", "file", [](CONFIG &c) -> BUF & { return c.music.file; }, "\"\"", CONFIG_ALWAYS},
    {"music", "volume", [](CONFIG &c) -> int & { return c.music.volume; }, "100", CONFIG_ALWAYS},
    {"screen", "full", [](CONFIG &c) -> bool & { return c.screen.full; }, "false", CONFIG_ALWAYS},
    {"screen", "renderer", [](CONFIG &c) -> BUF & { return c.screen.renderer; }, "\"auto\"",
     CONFIG_ADDED_LATER},
    {"status", "numbers", [](CONFIG &c) -> bool & { return c.status.numbers; }, "false",
     CONFIG_ADDED_LATER},
};

const size_t NUM_CONFIG_SETTINGS = sizeof CONFIG_SETTINGS / sizeof CONFIG_SETTINGS[0];
