// PANEL: word wrapping, scrolling, paging and drawing of a text rectangle.
#include "ui/panel.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "core/assert.h"
#include "ui/gfxengine.h"

namespace
{

// Wraps text into rows of zero-terminated characters with a colour per cell, and draws them.
// Appended text goes through writeText, which fills a row, moves a broken word down and counts
// rows, so that a full page either waits for a key or leaves the rest in myHeld. While anything is
// held, later appends join it, which keeps the order. Methods that hold myLock call others that
// take it again, so the lock has to be re-entrant.
bool isWhite(char c)
{
    unsigned char u = (unsigned char)c;
    // std::isspace is undefined for negative values other than EOF, and bytes from 128 up must not
    // count as white in any locale.
    return u < 128 && std::isspace(u);
}

// The left column and the top row of a border never land in the console's first column or
// row; the other border cells are drawn wherever they are on the console.
bool borderCell(int x, int y, int left, int top)
{
    if (x < 0 || x >= GFX_SCREEN_W || y < 0 || y >= GFX_SCREEN_H)
        return false;
    return !(x == left && x < 1) && !(y == top && y < 1);
}

} // namespace

PANEL::PANEL(int w, int h, bool history)
    : myW(w), myH(h), myPagingThread(std::this_thread::get_id())
{
    ORC_ASSERT(!history);
    ORC_ASSERT(w > 0 && h >= 0);
    myText.assign(h, std::vector<char>(w + 10, '\0'));
    myAttrs.assign(h, std::vector<ATTR_NAMES>(w, ATTR_LIGHTGREY));
}

PANEL::~PANEL() = default;

void PANEL::setBorder(bool on, unsigned char c, ATTR_NAMES attr)
{
    std::lock_guard<LOCK> hold(myLock);
    myHasBorder = on;
    myBorderChar = c;
    myBorderAttr = attr;
}

void PANEL::move(int x, int y)
{
    std::lock_guard<LOCK> hold(myLock);
    myX = x;
    myY = y;
}

void PANEL::setIndent(int n)
{
    std::lock_guard<LOCK> hold(myLock);
    myIndent = std::max(n, 0);
}

void PANEL::setRigthMargin(int n)
{
    std::lock_guard<LOCK> hold(myLock);
    myRightMargin = n;
}

int PANEL::indentWidth() const
{
    return std::min(myIndent, myW - 1);
}

int PANEL::rowLimit() const
{
    // The lower bound cannot pass the upper, as the indent is at most myW - 1. With myW 20 and
    // indent 3, a margin of 1 gives 19 and a margin of 30 gives 4, one character after the indent.
    return std::clamp(myW - myRightMargin, indentWidth() + 1, myW);
}

void PANEL::storeChar(char c)
{
    // Needs myCurPos below myW: the attributes have no spare cell, while the text row has room for
    // the terminator.
    myText[myCurLine][myCurPos] = c;
    myText[myCurLine][myCurPos + 1] = '\0';
    myAttrs[myCurLine][myCurPos] = myAttr;
    myCurPos++;
}

void PANEL::writeIndent()
{
    while (myCurPos < indentWidth())
        storeChar(' ');
}

void PANEL::endRow(int pos)
{
    myText[myCurLine][pos] = '\0';
}

void PANEL::appendText(const BUF &text, int linecount)
{
    appendText(text.buffer(), linecount);
}

void PANEL::appendText(const char *text, int linecount)
{
    if (!text)
        return;
    std::lock_guard<LOCK> hold(myLock);
    // Held text comes first, whoever appends.
    if (!myHeld.empty()) {
        myHeld += text;
        return;
    }
    writeText(text, linecount, onPagingThread());
}

bool PANEL::onPagingThread() const
{
    return std::this_thread::get_id() == myPagingThread;
}

void PANEL::writeText(const char *text, int linecount, bool mayWait)
{
    if (myH <= 0)
        return;
    // seg is where the current continuation began: a word is never moved back past it.
    const char *seg = text;
    const char *p = text;
    int n = linecount;
    while (*p) {
        if (*p == '\n') {
            endRow(myCurPos);
            newLine();
            seg = ++p;
            if (!pageIfFull(n, p, mayWait))
                return;
            continue;
        }
        if (myCurPos < rowLimit()) {
            storeChar(*p++);
            continue;
        }
        const char *rest = p;
        int pos = myCurPos;
        // A word broken by the row's end goes down whole. With nine characters to a row, "hello
        // world" stops at the l of world; q walks back to the w, so the row is cut at pos 5 to
        // "hello" and the w starts the next one.
        if (!isWhite(*p)) {
            const char *q = p;
            int back = myCurPos;
            while (q > seg && !isWhite(q[-1])) {
                q--;
                back--;
            }
            if (q > seg) {
                // Ends at the white space before the word.
                rest = q - 1;
                pos = back - 1;
            } else if (back != indentWidth()) {
                // This text began mid-row, behind an earlier append, and has no white space yet,
                // so all of it moves down. Had it begun at the indent, the word would be longer
                // than a row and be cut where it stands.
                rest = seg;
                pos = back;
            }
        }
        endRow(pos);
        // Line feeds count as white here, so one that follows the spaces at a wrap adds no second
        // row break.
        while (*rest && isWhite(*rest))
            rest++;
        newLine();
        seg = p = rest;
        if (!pageIfFull(n, p, mayWait))
            return;
    }
}

bool PANEL::pageIfFull(int &linecount, const char *rest, bool mayWait)
{
    linecount++;
    if (myAwaiting)
        return true;
    if (myH <= 2) {
        linecount = 0;
        return true;
    }
    // With ten rows the eighth new row ends the page; the prompt and the row begun by its line
    // feed take the other two.
    if (linecount < myH - 2)
        return true;
    linecount = 0;
    if (mayWait) {
        awaitKey();
        return true;
    }
    // Only the interface thread may wait for a key: the rest waits for pageHeldText.
    myHeld = rest;
    // Makes writeText stop at once. If the text ended just here, rest is empty, so nothing is held
    // and no pause follows.
    return false;
}

void PANEL::newLine()
{
    std::lock_guard<LOCK> hold(myLock);
    if (myH <= 0)
        return;
    myCurLine++;
    if (myCurLine >= myH)
        scrollUp();
    myCurPos = 0;
    writeIndent();
}

void PANEL::scrollUp()
{
    // The top row's storage comes round to the bottom and is blanked for reuse.
    std::rotate(myText.begin(), myText.begin() + 1, myText.end());
    std::rotate(myAttrs.begin(), myAttrs.begin() + 1, myAttrs.end());
    std::fill(myText.back().begin(), myText.back().end(), '\0');
    std::fill(myAttrs.back().begin(), myAttrs.back().end(), myAttr);
    myCurLine = std::max(myCurLine - 1, 0);
}

// Keeps the lock during the wait, so an append from another thread blocks until the key comes,
// unlike in pageHeldText.
int PANEL::awaitKey()
{
    std::lock_guard<LOCK> hold(myLock);
    showMore();
    return waitForKey();
}

void PANEL::showMore()
{
    myAwaiting = true;
    writeText("-- MORE --\n", 0, false);
    myAwaiting = false;
}

int PANEL::waitForKey()
{
    ORC_ASSERT(onPagingThread());
    // The page is drawn before the first read, so that it shows in the frame after its key.
    for (;;) {
        gfx_redrawWorld();
        if (int key = gfx_getKey(false))
            return key;
        if (gfx_isWindowClosed())
            return 0;
    }
}

void PANEL::pageHeldText()
{
    ORC_ASSERT(onPagingThread());
    for (;;) {
        {
            std::lock_guard<LOCK> hold(myLock);
            if (myHeld.empty())
                return;
            // The text stays in myHeld during the wait, so that new appends see it and queue
            // behind it.
            showMore();
        }
        // Without the lock, so the engine's messages are held meanwhile instead of waiting.
        if (!waitForKey())
            return;
        std::lock_guard<LOCK> hold(myLock);
        std::string text;
        // Taken out first, as writeText may put its tail back in myHeld and must not be reading
        // from that same string.
        text.swap(myHeld);
        writeText(text.c_str(), 0, false);
    }
}

void PANEL::releaseHeldText()
{
    std::lock_guard<LOCK> hold(myLock);
    // Text written without waiting holds back again whatever would page once more.
    while (!myHeld.empty()) {
        std::string text;
        text.swap(myHeld);
        writeText(text.c_str(), 0, false);
    }
}

bool PANEL::hasHeldText() const
{
    std::lock_guard<LOCK> hold(myLock);
    return !myHeld.empty();
}

void PANEL::clear()
{
    std::lock_guard<LOCK> hold(myLock);
    for (int r = 0; r < myH; r++) {
        std::fill(myText[r].begin(), myText[r].end(), '\0');
        std::fill(myAttrs[r].begin(), myAttrs[r].end(), myAttr);
    }
    myCurLine = 0;
    myCurPos = 0;
    if (myH > 0)
        writeIndent();
}

void PANEL::redraw()
{
    std::lock_guard<LOCK> hold(myLock);
    for (int r = 0; r < myH; r++) {
        int y = myY + r;
        if (y < 0 || y >= GFX_SCREEN_H)
            continue;
        int k = 0;
        // Stops at the terminator: cells behind it may still hold characters of a word that was
        // moved to the next row.
        for (; k < myW && myText[r][k]; k++)
            gfx_printchar(myX + k, y, (unsigned char)myText[r][k], myAttrs[r][k]);
        if (myTransparent)
            continue;
        for (; k < myW; k++)
            gfx_printchar(myX + k, y, ' ', myAttrs[r][k]);
    }
    if (myHasBorder)
        drawBorder(myX - 1, myY - 1, myX + myW, myY + myH, myBorderChar, myBorderAttr, false);
}

void PANEL::drawBorder(int left, int top, int right, int bottom, unsigned char c, ATTR_NAMES attr,
                       bool inside)
{
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            bool ring = x == left || x == right || y == top || y == bottom;
            // The ring is tested first, so border cells that borderCell refuses stay untouched
            // even when inside is set.
            if (ring ? borderCell(x, y, left, top) : inside)
                gfx_printchar(x, y, c, attr);
        }
    }
}

void PANEL::erase()
{
    std::lock_guard<LOCK> hold(myLock);
    if (myHasBorder) {
        drawBorder(myX - 1, myY - 1, myX + myW, myY + myH, ' ', ATTR_LIGHTGREY, true);
        return;
    }
    for (int y = myY; y < myY + myH; y++)
        for (int x = myX; x < myX + myW; x++)
            gfx_printchar(x, y, ' ', ATTR_LIGHTGREY);
}

void PANEL::fillRect(int x, int y, int w, int h, ATTR_NAMES attr)
{
    std::lock_guard<LOCK> hold(myLock);
    for (int r = std::max(y, 0); r < std::min(y + h, myH); r++)
        for (int k = std::max(x, 0); k < std::min(x + w, myW); k++)
            myAttrs[r][k] = attr;
}

// Keeps the top left part and does not wrap it anew: going from 20 columns to 10, a row of 15
// characters loses its last 5.
void PANEL::resize(int w, int h)
{
    ORC_ASSERT(w > 0 && h >= 0);
    std::lock_guard<LOCK> hold(myLock);
    std::vector<std::vector<char>> text(h, std::vector<char>(w + 10, '\0'));
    std::vector<std::vector<ATTR_NAMES>> attrs(h, std::vector<ATTR_NAMES>(w, myAttr));
    int keep = std::min(myW, w);
    for (int r = 0; r < std::min(myH, h); r++) {
        std::copy_n(myText[r].begin(), keep, text[r].begin());
        std::copy_n(myAttrs[r].begin(), keep, attrs[r].begin());
        text[r][keep] = '\0';
    }
    myText.swap(text);
    myAttrs.swap(attrs);
    myW = w;
    myH = h;
    myCurPos = std::min(myCurPos, w - 1);
    myCurLine = std::max(std::min(myCurLine, h - 1), 0);
}

void PANEL::shrinkToFit()
{
    std::lock_guard<LOCK> hold(myLock);
    if (myCurLine >= myH)
        return;
    int oldH = myH;
    // The cursor's row is dropped with those below it. With ten rows and the cursor on row 4, rows
    // 0 to 3 remain and the panel moves down by (10 - 4) / 2 = 3.
    int kept = myCurLine;
    resize(myW, kept);
    move(myX, myY + (oldH - kept) / 2);
}

int PANEL::getX() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myX;
}

int PANEL::getY() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myY;
}

int PANEL::getW() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myW;
}

int PANEL::getH() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myH;
}

int PANEL::getCurLine() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myCurLine;
}

int PANEL::getCurPos() const
{
    std::lock_guard<LOCK> hold(myLock);
    return myCurPos;
}

BUF PANEL::rowText(int row) const
{
    std::lock_guard<LOCK> hold(myLock);
    ORC_ASSERT(row >= 0 && row < myH);
    BUF text;
    text.strcpy(myText[row].data());
    return text;
}
