// GFX_CELLS: a rectangle of the frame's cells kept aside and put back row by row.
#include "ui/gfxengine.h"

#include <algorithm>
#include <cstring>

#include <libtcod/console.h>

// The library takes a null console to mean its root console, which it would close.
GFX_CELLS::~GFX_CELLS()
{
    if (myCells)
        TCOD_console_delete(myCells);
}

bool GFX_CELLS::take(int x, int y, int w, int h)
{
    forget();
    const TCOD_Console *frame = gfx_frameConsole();
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // A rectangle hanging over an edge keeps only its visible part: x = -2 with w = 5 gives x0 = 0
    // and x1 = 3, three columns.
    int x1 = std::min(x + w, GFX_SCREEN_W), y1 = std::min(y + h, GFX_SCREEN_H);
    if (!frame || x0 >= x1 || y0 >= y1)
        return false;
    // The console is reused while the clipped size stays the same, so repeated takes need no new
    // allocation.
    if (myCells && (myCells->w != x1 - x0 || myCells->h != y1 - y0)) {
        TCOD_console_delete(myCells);
        myCells = nullptr;
    }
    if (!myCells)
        myCells = TCOD_console_new(x1 - x0, y1 - y0);
    if (!myCells)
        return false;
    myX = x0;
    myY = y0;
    // The two consoles may differ in width, so each row's start is worked out from its own
    // console's w.
    for (int row = 0; row < myCells->h; row++)
        memcpy(myCells->tiles + row * myCells->w, frame->tiles + (y0 + row) * frame->w + x0,
               sizeof(TCOD_ConsoleTile) * size_t(myCells->w));
    myTaken = true;
    return true;
}

void GFX_CELLS::put() const
{
    TCOD_Console *frame = gfx_frameConsole();
    if (!myTaken || !frame)
        return;
    for (int row = 0; row < myCells->h; row++)
        memcpy(frame->tiles + (myY + row) * frame->w + myX, myCells->tiles + row * myCells->w,
               sizeof(TCOD_ConsoleTile) * size_t(myCells->w));
}

std::vector<std::string> gfx_frameText()
{
    // The result has GFX_SCREEN_H rows even without a frame; they are then empty strings.
    std::vector<std::string> rows(static_cast<size_t>(GFX_SCREEN_H));
    const TCOD_Console *frame = gfx_frameConsole();
    if (!frame)
        return rows;
    for (int y = 0; y < std::min(frame->h, GFX_SCREEN_H); y++) {
        std::string &row = rows[size_t(y)];
        for (int x = 0; x < std::min(frame->w, GFX_SCREEN_W); x++) {
            int c = frame->tiles[y * frame->w + x].ch;
            row += c >= 32 && c < 127 ? char(c) : '?';
        }
        // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        row.erase(row.find_last_not_of(' ') + 1);
    }
    return rows;
}
