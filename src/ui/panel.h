// PANEL: a rectangle of word-wrapped, coloured text that scrolls and pages with "-- MORE --".
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "core/buf.h"
#include "core/lock.h"
#include "defs/enums.h"

// Every operation holds the panel's own lock, so either thread may append text. Paging reads
// the keyboard, which only the thread that made the panel (the interface) may do: text from
// another thread that would page is held back, with everything appended after it, until that
// thread calls pageHeldText.
class PANEL
{
  public:
    // Rows that scroll off the top are dropped; history panels are not supported.
    PANEL(int w, int h, bool history);
    virtual ~PANEL();
    PANEL(const PANEL &) = delete;
    PANEL &operator=(const PANEL &) = delete;

    void setBorder(bool on, unsigned char c, ATTR_NAMES attr);
    void move(int x, int y);
    void setIndent(int n);
    void setRigthMargin(int n);

    void appendText(const char *text, int linecount = 0);
    void appendText(const BUF &text, int linecount = 0);
    void newLine();
    // Shows "-- MORE --" and waits for a key, redrawing the world meanwhile; 0 when the window
    // closed first.
    int awaitKey();
    // Pages through held text, a "-- MORE --" and a key at a time; the panel's thread only.
    // Ends early when the window closes.
    void pageHeldText();
    // Writes held text on at once, without "-- MORE --": a replay does not stop for keys.
    void releaseHeldText();
    bool hasHeldText() const;
    void clear();
    void redraw();
    void erase();
    // A rectangle in panel coordinates, clipped to the panel.
    void fillRect(int x, int y, int w, int h, ATTR_NAMES attr);
    void resize(int w, int h);
    // Keeps the rows above the cursor row and moves down to stay centred.
    void shrinkToFit();

    int getX() const;
    int getY() const;
    int getW() const;
    int getH() const;
    int getCurLine() const;
    int getCurPos() const;
    // A copy of a row's text, for tests and diagnostics.
    BUF rowText(int row) const;

    // Set directly by the owner.
    bool myTransparent = false;
    ATTR_NAMES myAttr = ATTR_LIGHTGREY;

  private:
    // Characters a row may hold, and the indent actually written, so that every row can hold
    // at least one character whatever the margins.
    int rowLimit() const;
    int indentWidth() const;
    void writeIndent();
    void endRow(int pos);
    void storeChar(char c);
    void scrollUp();
    bool onPagingThread() const;
    // mayWait: a full page waits for a key; otherwise the rest of the text is held.
    void writeText(const char *text, int linecount, bool mayWait);
    // Counts the row just begun; false when the rest of the text was held.
    bool pageIfFull(int &linecount, const char *rest, bool mayWait);
    void showMore();
    int waitForKey();
    void drawBorder(int left, int top, int right, int bottom, unsigned char c, ATTR_NAMES attr,
                    bool always);

    std::vector<std::vector<char>> myText;
    std::vector<std::vector<ATTR_NAMES>> myAttrs;
    int myX = 0, myY = 0;
    int myW, myH;
    int myCurLine = 0, myCurPos = 0;
    int myIndent = 0;
    int myRightMargin = 1;
    mutable LOCK myLock;
    bool myHasBorder = false;
    unsigned char myBorderChar = ' ';
    ATTR_NAMES myBorderAttr = ATTR_LIGHTGREY;
    bool myAwaiting = false;
    std::thread::id myPagingThread;
    std::string myHeld;
};
