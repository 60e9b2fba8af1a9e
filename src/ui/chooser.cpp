// CHOOSER: placement, navigation and drawing of a menu.
#include "ui/chooser.h"

#include <algorithm>
#include <cstring>

#include "ui/gfxengine.h"

namespace
{

// Turns an anchor into the left or top edge of a box of the given size. Centred on 40, a width of
// 11 starts at 40 - 5 = 35, as the half is rounded down.
int place(int anchor, int size, CHOOSER::Justify justify)
{
    switch (justify) {
    case CHOOSER::JUSTIFY_LEFT:
        return anchor;
    case CHOOSER::JUSTIFY_RIGHT:
        return anchor - size;
    case CHOOSER::JUSTIFY_CENTER:
        break;
    }
    return anchor - size / 2;
}

BUF copyOf(const char *text)
{
    BUF copy;
    copy.strcpy(text);
    return copy;
}

} // namespace

CHOOSER::~CHOOSER()
{
    clear();
}

void CHOOSER::move(int x, int y, Justify jx, Justify jy)
{
    myX = x;
    myY = y;
    myJustifyX = jx;
    myJustifyY = jy;
}

void CHOOSER::setBorder(bool on, unsigned char c, ATTR_NAMES attr)
{
    myHasBorder = on;
    myBorderChar = c;
    myBorderAttr = attr;
}

void CHOOSER::widenFor(const char *text)
{
    // The width only grows until clear, and it uses the indent and margin of this moment, so both
    // must be set before lines are added. A text of 10 with indent 2 and margin 1 needs 13
    // columns.
    myW = std::max(myW, (int)strlen(text) + myIndent + myRightMargin);
}

int CHOOSER::appendChoice(const BUF &text)
{
    // A BUF can have a null buffer, which strlen and strcpy do not accept.
    return appendChoice(text.buffer() ? text.buffer() : "");
}

int CHOOSER::appendChoice(const char *text)
{
    myChoices.append(copyOf(text));
    // The colour is taken now, so an owner can change myAttr between calls to colour lines
    // differently. The two lists must stay the same length, as drawRow uses one index for both.
    myChoiceAttrs.append(myAttr);
    widenFor(text);
    myH++;
    return myChoices.entries() - 1;
}

void CHOOSER::setPrequel(const char *text)
{
    // The old lines leave the height before the list is cleared, while their number is still
    // known. The width they asked for stays.
    myH -= myPrequel.entries();
    myPrequel.clear();
    if (!text)
        return;
    BUF rest;
    rest.strcpy(text);
    while (rest.strlen() > 0) {
        BUF line = rest.extractLine();
        // A blank line becomes an empty string and keeps its row.
        const char *chars = line.isstring() ? line.buffer() : "";
        myPrequel.append(copyOf(chars));
        widenFor(chars);
    }
    myH += myPrequel.entries();
}

void CHOOSER::clear()
{
    myPrequel.clear();
    myChoices.clear();
    myChoiceAttrs.clear();
    // The size and the choice start over; position, border, indent and margin are kept for the
    // next filling.
    myW = 0;
    myH = 0;
    myChoice = -1;
}

int CHOOSER::setChoice(int n)
{
    int count = myChoices.entries();
    // Fewer than two choices give 0, even for an empty menu, where clamp would get an upper bound
    // below its lower one.
    myChoice = count < 2 ? 0 : std::clamp(n, 0, count - 1);
    return myChoice;
}

int CHOOSER::getX() const
{
    return place(myX, myW, myJustifyX);
}

int CHOOSER::getY() const
{
    return place(myY, myH, myJustifyY);
}

bool CHOOSER::processKey(int &key)
{
    int dx, dy;
    int count = myChoices.entries();
    if (gfx_cookDir(key, dx, dy, GFX_COOKDIR_VERTICAL)) {
        // Steps wrap: with 5 choices, down from 4 gives 5 and so 0, and up from 0 gives -1 and so
        // 4. From no choice (-1), down takes the first line and up the last.
        int n = myChoice + dy;
        if (n < 0)
            n = count - 1;
        else if (n >= count)
            n = 0;
        setChoice(n);
        return true;
    }
    switch (key) {
    case GFX_KEYPAGEUP:
        setChoice(myChoice - 10);
        break;
    case GFX_KEYPAGEDOWN:
        setChoice(myChoice + 10);
        break;
    case GFX_KEYHOME:
        setChoice(0);
        break;
    case GFX_KEYEND:
        setChoice(count - 1);
        break;
    default:
        return false;
    }
    // Clears the key in the caller's variable, so it is not acted on a second time.
    key = 0;
    return true;
}

void CHOOSER::drawRow(int row, int left, int top)
{
    int prequels = myPrequel.entries();
    const char *text;
    ATTR_NAMES attr;
    if (row < prequels) {
        text = myPrequel(row).buffer();
        attr = myPrequelAttr;
    } else {
        int j = row - prequels;
        text = myChoices(j).buffer();
        // With no choice made, myChoice is -1 and matches no line, so nothing is highlighted.
        attr = j == myChoice ? mySelectAttr : myChoiceAttrs(j);
    }
    if (!text)
        text = "";
    int len = (int)strlen(text);
    // Each row is filled to the full width with blanks, which covers what was drawn there before
    // and makes the highlight a bar as wide as the menu.
    for (int l = 0; l < myW; l++) {
        int k = l - myIndent;
        unsigned char c = k >= 0 && k < len ? (unsigned char)text[k] : ' ';
        gfx_printchar(left + l, top + row, c, attr);
    }
}

void CHOOSER::redraw()
{
    int left = getX();
    int top = getY();
    for (int row = 0; row < myH; row++) {
        // Only rows are tested against the screen here; columns are passed on as they are.
        if (top + row >= 0 && top + row < GFX_SCREEN_H)
            drawRow(row, left, top);
    }
    if (!myHasBorder)
        return;
    // The border lies one cell outside the box, so getX, getY, getW and getH do not include it.
    // The loops also pass over the inside, which the ring test leaves untouched.
    for (int y = top - 1; y <= top + myH; y++) {
        for (int x = left - 1; x <= left + myW; x++) {
            bool ring = x == left - 1 || x == left + myW || y == top - 1 || y == top + myH;
            // As for panels, the left column and the top row keep off the console's first
            // column and row.
            bool clipped = (x == left - 1 && x < 1) || (y == top - 1 && y < 1);
            if (ring && !clipped)
                gfx_printchar(x, y, myBorderChar, myBorderAttr);
        }
    }
}
