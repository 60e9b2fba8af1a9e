// The message history pop-up, shown in the pop-up panel made as large as the screen allows.
#include "app/history.h"

#include "app/interface.h"
#include "core/text.h"
#include "ui/gfxengine.h"
#include "ui/msg_history.h"
#include "ui/panel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Inside the pop-up's border, which then runs along the screen's second column and row.
const int HISTORY_X = 2, HISTORY_Y = 2, HISTORY_W = 76, HISTORY_H = 46;
// The panel's indent and right margin take a column each.
const int HISTORY_TEXT_W = HISTORY_W - 2;
const int KEY_ESCAPE = 27;

// The heading's rows, wrapped here so that the panel never wraps or scrolls them itself.
std::vector<std::string> heading()
{
    BUF text = text_lookup("game", "history");
    std::string line = text.buffer() ? text.buffer() : "";
    line.erase(line.find_last_not_of("\n ") + 1);
    std::vector<std::string> rows = MSG_HISTORY::wrap({line}, HISTORY_TEXT_W);
    if (int(rows.size()) > HISTORY_H / 2)
        rows.resize(size_t(HISTORY_H / 2));
    return rows;
}

void showRows(const std::vector<std::string> &title, const std::vector<std::string> &rows, int top,
              int visible)
{
    glbPopUp->clear();
    std::vector<std::string> shown = title;
    int end = std::min(int(rows.size()), top + visible);
    shown.insert(shown.end(), rows.begin() + top, rows.begin() + end);
    for (size_t i = 0; i < shown.size(); i++) {
        if (i)
            glbPopUp->newLine();
        glbPopUp->appendText(shown[i].c_str());
    }
}

} // namespace

HISTORY_SCROLL::HISTORY_SCROLL(int rows, int visible)
    : myRows(std::max(rows, 0)), myVisible(std::max(visible, 1)), myTop(lastTop())
{
}

int HISTORY_SCROLL::lastTop() const
{
    return std::max(0, myRows - myVisible);
}

void HISTORY_SCROLL::scrollBy(int rows)
{
    myTop = std::clamp(myTop + rows, 0, lastTop());
}

bool HISTORY_SCROLL::handleKey(int key)
{
    switch (key) {
    case 0:
        return true;
    case KEY_ESCAPE:
    case gfx_ctrlKey('p'):
        return false;
    case GFX_KEYPAGEUP:
        scrollBy(-std::max(1, myVisible - 1));
        return true;
    case GFX_KEYPAGEDOWN:
        scrollBy(std::max(1, myVisible - 1));
        return true;
    case GFX_KEYHOME:
        myTop = 0;
        return true;
    case GFX_KEYEND:
        myTop = lastTop();
        return true;
    default:
        break;
    }
    // Up and down scroll a row, diagonals too; east and west do nothing; staying put closes.
    int dx = 0, dy = 0;
    if (!gfx_cookDir(key, dx, dy, GFX_COOKDIR_ALL) || (dx == 0 && dy == 0))
        return false;
    scrollBy(dy);
    return true;
}

void showMessageHistory()
{
    std::vector<std::string> lines = msg_history().lines();
    // The prompt left for the turn to come says nothing yet.
    if (!lines.empty() && lines.back().find_first_not_of("> ") == std::string::npos)
        lines.pop_back();
    std::vector<std::string> rows = MSG_HISTORY::wrap(lines, HISTORY_TEXT_W);
    std::vector<std::string> title = heading();
    const int visible = HISTORY_H - int(title.size());
    HISTORY_SCROLL scroll(int(rows.size()), visible);
    glbPopUp->resize(HISTORY_W, HISTORY_H);
    glbPopUp->move(HISTORY_X, HISTORY_Y);
    glbPopUpActive = true;
    int shown = -1;
    while (!gfx_isWindowClosed()) {
        if (scroll.top() != shown) {
            shown = scroll.top();
            showRows(title, rows, shown, visible);
        }
        redrawWorld();
        int key = gfx_getKey(false);
        // The wheel turns the history a few rows a notch.
        scroll.scrollBy(3 * gfx_takeMouse().wheel);
        if (!scroll.handleKey(key))
            break;
    }
    closePopUp();
}
