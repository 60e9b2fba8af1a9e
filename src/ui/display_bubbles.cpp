// DISPLAY speech bubbles: a connector beside the speaker and a text placed where no other lies.
#include "ui/display.h"

#include "core/assert.h"
#include "ui/gfxengine.h"
#include "world/scrpos.h"

#include <algorithm>
#include <cstring>

void DISPLAY::setYellFlag(int x, int y, YELL_STATE state)
{
    if (inside(x, y))
        myYellFlags[index(x, y)] = uint8_t(state);
}

DISPLAY::YELL_STATE DISPLAY::yellFlag(int x, int y) const
{
    return inside(x, y) ? YELL_STATE(myYellFlags[index(x, y)]) : YELLSTATE_NONE;
}

int DISPLAY::textStart(int x, int len) const
{
    // On a view 40 wide, 10 characters around x 38 start at 30, and around x 2 at 0. A text wider
    // than the view starts at 0 and runs past the right side.
    return std::max(0, std::min(x - len / 2, myWidth - len));
}

bool DISPLAY::checkRoomForText(int x, int y, int len) const
{
    if (y < 0 || y >= myHeight)
        return true;
    // The text and a cell either side of it.
    int start = textStart(x, len) - 1;
    for (int i = start; i < start + len + 2; i++) {
        // Connector lines do not block a text. A text in columns 0 to 2 has its edge at 3, and the
        // margin of the next one must clear that, so it starts at 5 at the earliest.
        YELL_STATE flag = yellFlag(i, y);
        if (flag == YELLSTATE_TEXT || flag == YELLSTATE_EDGE)
            return false;
    }
    return true;
}

// Rows above and below the rectangle never collide, so every search ends there at the latest.
void DISPLAY::findTextSpace(int &x, int &y, int dy, int len) const
{
    auto outside = [this](int row) { return row < 0 || row >= myHeight; };
    auto settle = [&](int cx, int row) {
        x = cx;
        y = row;
    };
    int rounds = myWidth + myHeight;
    // Round k first looks k rows away along dy, straight ahead and then up to k columns aside,
    // right before left. x and y hold the starting place until settle overwrites them on return.
    for (int k = 0; k <= rounds; k++) {
        int r = y + k * dy;
        if (outside(r))
            return settle(x, r);
        for (int j = 0; j <= k; j++) {
            if (checkRoomForText(x + j, r, len))
                return settle(x + j, r);
            if (checkRoomForText(x - j, r, len))
                return settle(x - j, r);
        }
        for (int row = y; row <= y + k; row++) {
            if (outside(row))
                return settle(x + k, row);
            if (checkRoomForText(x + k, row, len))
                return settle(x + k, row);
            if (checkRoomForText(x - k, row, len))
                return settle(x - k, row);
        }
    }
    orc_assertFailed("We should always hit the auto-none areas and succeed", __FILE__, __LINE__);
}

void DISPLAY::drawYellMessage(int x, int y, int dx, int dy, const char *text, ATTR_NAMES attr)
{
    // A speaker at (10, 5) leaning by (1, -1) gets a slash at (11, 4) and a text centred on (12,
    // 3) if there is room.
    int lx = x + dx, ly = y + dy;
    YELL_STATE there = yellFlag(lx, ly);
    if (there != YELLSTATE_LINE && there != YELLSTATE_TEXT) {
        gfx_printchar(myX + lx, myY + ly, dx == dy ? '\\' : '/', attr);
        setYellFlag(lx, ly, YELLSTATE_LINE);
    }
    int tx = x + 2 * dx, ty = y + 2 * dy;
    int len = int(strlen(text));
    findTextSpace(tx, ty, dy, len);
    int start = textStart(tx, len);
    for (int i = 0; i < len; i++) {
        gfx_printchar(myX + start + i, myY + ty, (unsigned char)text[i], attr);
        setYellFlag(start + i, ty, YELLSTATE_TEXT);
    }
    setYellFlag(start - 1, ty, YELLSTATE_EDGE);
    setYellFlag(start + len, ty, YELLSTATE_EDGE);
}

// Newest first, so the latest speaker gets the place nearest its head.
void DISPLAY::showBubbles()
{
    std::fill(myYellFlags.get(), myYellFlags.get() + cells(), uint8_t(YELLSTATE_NONE));
    for (int i = myEvents.entries() - 1; i >= 0; i--) {
        const EVENT &event = myEvents(i);
        int ox, oy;
        // eventCell comes last, as it sets the offsets used below. showEvents has already dropped
        // the events that are over and updated the place of those tied to a creature.
        if (!(event.type & EVENTTYPE_SHOUT) || !event.text || !eventCell(event, ox, oy))
            continue;
        // Bubbles lean away from the centre: an offset of (-3, 2) leans down and left. The
        // viewer's own, at (0, 0), leans up and right.
        int sx = ox < 0 ? -1 : 1;
        int sy = oy > 0 ? 1 : -1;
        drawYellMessage(myWidth / 2 + ox, myHeight / 2 + oy, sx, sy, event.text, event.attr);
    }
}
