// The fade of the whole frame toward black, applied to the cells while a frame is presented.
#pragma once

#include <cstdint>

#include <libtcod/console_types.h>

// 255 shows the frame as drawn, 0 all black. Interface thread only.
void gfx_setFade(uint8_t amount);
uint8_t gfx_getFade();

// For the span of one presentation the frame console holds the darkened frame; the cells as
// drawn come back afterwards. The library's own fade is not used: 1.18 presents each frame
// twice and a fade below 255 flickers.
class GFX_FADED_FRAME
{
  public:
    GFX_FADED_FRAME();
    ~GFX_FADED_FRAME();
    GFX_FADED_FRAME(const GFX_FADED_FRAME &) = delete;
    GFX_FADED_FRAME &operator=(const GFX_FADED_FRAME &) = delete;

  private:
    TCOD_Console *myDrawn = nullptr;
};
