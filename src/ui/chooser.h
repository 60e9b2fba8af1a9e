// CHOOSER: a boxed menu of choices with one chosen line and an optional prequel above them.
#pragma once

#include "core/buf.h"
#include "core/ptrlist.h"
#include "defs/enums.h"

// Interface thread only.
class CHOOSER
{
  public:
    enum Justify { JUSTIFY_LEFT = 0, JUSTIFY_CENTER = 1, JUSTIFY_RIGHT = 2 };

    CHOOSER() = default;
    virtual ~CHOOSER();
    CHOOSER(const CHOOSER &) = delete;
    CHOOSER &operator=(const CHOOSER &) = delete;

    void move(int x, int y, Justify jx, Justify jy);
    void setBorder(bool on, unsigned char c, ATTR_NAMES attr);
    void setIndent(int n) { myIndent = n; }
    void setRigthMargin(int n) { myRightMargin = n; }

    int appendChoice(const char *text);
    int appendChoice(const BUF &text);
    // Replaces the prequel by the lines of text; null removes it.
    void setPrequel(const char *text);
    void clear();

    int setChoice(int n);
    void setNoChoice() { myChoice = -1; }
    int getChoice() const { return myChoice; }
    int getNumChoices() const { return myChoices.entries(); }
    BUF getChoiceText(int n) const { return myChoices(n); }
    int getNumPrequelLines() const { return myPrequel.entries(); }
    BUF getPrequelLine(int n) const { return myPrequel(n); }
    int getX() const;
    int getY() const;
    int getW() const { return myW; }
    int getH() const { return myH; }

    // Up and down (wrapping), page up and down, home and end move the choice and consume the
    // key (true); other keys are left to the caller.
    bool processKey(int &key);
    void redraw();

    // Set directly by menu owners.
    ATTR_NAMES myAttr = ATTR_LIGHTGREY;
    ATTR_NAMES mySelectAttr = ATTR_BLACK_ON_WHITE;
    ATTR_NAMES myPrequelAttr = ATTR_LIGHTGREY;

  private:
    void widenFor(const char *text);
    void drawRow(int row, int left, int top);

    int myX = 0, myY = 0;
    Justify myJustifyX = JUSTIFY_CENTER, myJustifyY = JUSTIFY_CENTER;
    int myW = 0, myH = 0;
    int myIndent = 0, myRightMargin = 0;
    bool myHasBorder = false;
    unsigned char myBorderChar = ' ';
    ATTR_NAMES myBorderAttr = ATTR_LIGHTGREY;
    int myChoice = -1;
    PTRLIST<BUF> myPrequel;
    PTRLIST<BUF> myChoices;
    PTRLIST<ATTR_NAMES> myChoiceAttrs;
};
