// Colour attributes: the background, foreground and pulsing of every named colour.
#pragma once

#include <cstdint>

#include "defs/enums.h"

// Channels are R, G, B.
struct ATTR_DEF {
    std::uint8_t bg[3];
    std::uint8_t fg[3];
    // The foreground is scaled by the current pulse value when drawn.
    bool pulse : 1;
};

extern const ATTR_DEF glb_attrdefs[];
