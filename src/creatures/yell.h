// Kinds of yell a creature can shout or hear.
#pragma once

enum YELL_NAMES {
    YELL_KEEPOUT,
    YELL_MURDERER,
    YELL_INVADER,
    YELL_KILL,
    YELL_KILLCHASE,
    YELL_LOCATE,
    YELL_HEARDLOCATE,
    YELL_TAUNT,
    YELL_VICTORY,
    YELL_RANGED,
    NUM_YELLS
};
