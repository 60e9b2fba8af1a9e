// The message history pop-up: the last message lines over the running frame, scrolled by keys.
#pragma once

// Which rows of the history show, newest at the bottom when it opens.
class HISTORY_SCROLL
{
  public:
    HISTORY_SCROLL(int rows, int visible);
    // The first row shown.
    int top() const { return myTop; }
    // Scrolls for the movement keys, PgUp, PgDn, Home and End; false for a key that closes:
    // Escape, Ctrl-P or any other.
    bool handleKey(int key);
    // Positive: towards the newest; held within the rows.
    void scrollBy(int rows);

  private:
    int lastTop() const;

    int myRows, myVisible, myTop;
};

// Until a key closes it; the frame is as before afterwards.
void showMessageHistory();
