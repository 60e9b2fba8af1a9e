// Kinds of screen event, a set of flags: what the world view draws for one.
#pragma once

enum EVENTTYPE_NAMES {
    EVENTTYPE_NONE = 0,
    EVENTTYPE_FORE = 1,
    EVENTTYPE_BACK = 2,
    EVENTTYPE_SYMBOL = 4,
    EVENTTYPE_SHOUT = 8,
    EVENTTYPE_LONG = 128,
};
