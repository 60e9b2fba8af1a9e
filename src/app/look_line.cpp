// The message line's passing note: what the pointer or the examine cursor rests on, drawn after
// the turn's prompt and never written into the message history.
#include "app/interface.h"

#include "creatures/mob.h"
#include "ui/display.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/map.h"

#include <string>

namespace
{
std::string theLook;
} // namespace

void setLookLine(const BUF &text)
{
    theLook = text.buffer() ? text.buffer() : "";
}

void clearLookLine()
{
    theLook.clear();
}

const std::string &lookLine()
{
    return theLook;
}

BUF describeCellAt(int x, int y, bool blind)
{
    POS p = glbDisplay->lookup(x, y);
    if (blind || !p.valid() || !(p.flag() & MAPFLAG_FOV))
        return BUF();
    return p.squareDescription();
}

void drawLookLine()
{
    if (theLook.empty())
        return;
    const int left = glbMessagePanel->getX(), right = left + glbMessagePanel->getW();
    const int bottom = glbMessagePanel->getY() + glbMessagePanel->getH();
    int x = left + glbMessagePanel->getCurPos();
    int y = glbMessagePanel->getY() + glbMessagePanel->getCurLine();
    // Word by word, on as many rows as the panel has left; the rest of each row is blanked.
    size_t at = 0;
    while (at < theLook.size() && y < bottom) {
        size_t end = theLook.find(' ', at);
        if (end == std::string::npos)
            end = theLook.size();
        int word = int(end - at);
        if (x + word > right && x > left) {
            for (; x < right; x++)
                gfx_printchar(x, y, ' ', ATTR_YELLOW);
            x = left;
            y++;
            continue;
        }
        for (size_t i = at; i <= end && x < right && y < bottom; i++)
            gfx_printchar(x++, y, i < theLook.size() ? (unsigned char)theLook[i] : ' ', ATTR_YELLOW);
        at = end + 1;
    }
}
