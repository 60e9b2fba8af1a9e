// The fade toward black of the whole frame.
#include "ui/gfx_fade.h"

#include "ui/gfxengine.h"

#include <libtcod/console.h>
#include <libtcod/console_drawing.h>

namespace
{
uint8_t theFade = 255;

uint8_t scaled(uint8_t channel)
{
    // The product is an int, so it does not overflow the byte: 200 at fade 128 is 25600 / 255,
    // giving 100.
    return uint8_t(channel * theFade / 255);
}

TCOD_color_t darkened(TCOD_color_t c)
{
    return TCOD_color_RGB(scaled(c.r), scaled(c.g), scaled(c.b));
}
} // namespace

void gfx_setFade(uint8_t amount)
{
    theFade = amount;
}

uint8_t gfx_getFade()
{
    return theFade;
}

// gfx_flush builds this before it compares the cells with the last shown frame, so a new fade is
// noticed through the darkened cells.
GFX_FADED_FRAME::GFX_FADED_FRAME()
{
    if (theFade == 255)
        return;
    myDrawn = TCOD_console_new(GFX_SCREEN_W, GFX_SCREEN_H);
    // Without a copy to restore from, the frame is left undarkened.
    if (!myDrawn)
        return;
    TCOD_console_blit(gfx_frameConsole(), 0, 0, GFX_SCREEN_W, GFX_SCREEN_H, myDrawn, 0, 0, 1.0f,
                      1.0f);
    TCOD_Console *frame = gfx_frameConsole();
    for (int y = 0; y < GFX_SCREEN_H; y++) {
        for (int x = 0; x < GFX_SCREEN_W; x++) {
            TCOD_console_set_char_foreground(
                frame, x, y, darkened(TCOD_console_get_char_foreground(frame, x, y)));
            TCOD_console_set_char_background(
                frame, x, y, darkened(TCOD_console_get_char_background(frame, x, y)),
                TCOD_BKGND_SET);
        }
    }
}

GFX_FADED_FRAME::~GFX_FADED_FRAME()
{
    if (!myDrawn)
        return;
    // Cells not redrawn before the next presentation would otherwise be darkened a second time.
    TCOD_console_blit(myDrawn, 0, 0, GFX_SCREEN_W, GFX_SCREEN_H, gfx_frameConsole(), 0, 0, 1.0f,
                      1.0f);
    TCOD_console_delete(myDrawn);
}
