// Square flag bits of a room (the flag byte per square).
#pragma once

enum MAPFLAG_NAMES {
    MAPFLAG_NONE = 0,
    MAPFLAG_FOV = 0x01,
    MAPFLAG_ONSCREEN = 0x02,
    MAPFLAG_PORTAL = 0x04,
    MAPFLAG_TRAP = 0x08,
    // In the avatar's sight at some time since the level was built or loaded: what exploring
    // looks for. Never saved, so a resumed level starts it afresh, as the screen's memory does.
    MAPFLAG_SEEN = 0x10,
};
