// The message history pop-up: its scrolling, and what it shows over the frame until it closes.
#include "frame_fixture.h"

#include "app/history.h"
#include "creatures/msg.h"
#include "ui/gfxengine.h"
#include "ui/panel_messages.h"

#include <string>
#include <vector>

namespace
{

// Drives the scroll logic alone, with no console or panel. The top row stays between 0 and rows
// minus visible, so 100 rows with 45 visible stop at 55, and 10 rows with 45 visible stay at 0.
TEST(HistoryScroll, OpensAtTheNewestAndStopsAtBothEnds)
{
    struct ScrollCase {
        const char *name;
        int rows, visible;
        std::vector<int> keys;
        int top;
        bool open;
    };
    // Steps add up from the opening row 55: three single rows up give 52, and two up and one down
    // give 54.
    const ScrollCase cases[] = {
        {"opens on the newest rows", 100, 45, {}, 55, true},
        {"fewer rows than fit", 10, 45, {GFX_KEYUP, GFX_KEYPAGEDOWN}, 0, true},
        {"up a row, by arrow, k and 8", 100, 45, {GFX_KEYUP, 'k', '8'}, 52, true},
        {"down stops at the newest", 100, 45, {'j', GFX_KEYDOWN, GFX_KEYPAGEDOWN}, 55, true},
        {"a diagonal scrolls its row", 100, 45, {'y', 'y', 'n'}, 54, true},
        {"east and west do nothing", 100, 45, {'h', GFX_KEYRIGHT}, 55, true},
        {"page up twice stops at the oldest", 100, 45, {GFX_KEYPAGEUP, GFX_KEYPAGEUP}, 0, true},
        {"home and end", 100, 45, {GFX_KEYHOME}, 0, true},
        {"end after home", 100, 45, {GFX_KEYHOME, GFX_KEYEND}, 55, true},
        {"no key this frame", 100, 45, {0}, 55, true},
        {"escape closes", 100, 45, {27}, 55, false},
        {"ctrl-p closes", 100, 45, {gfx_ctrlKey('p')}, 55, false},
        {"any other key closes", 100, 45, {'q'}, 55, false},
        {"staying put closes", 100, 45, {' '}, 55, false},
    };
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.name);
        HISTORY_SCROLL scroll(c.rows, c.visible);
        bool open = true;
        // Only the answer to the last key is kept; with no keys the scroll counts as open.
        for (int key : c.keys)
            open = scroll.handleKey(key);
        EXPECT_EQ(scroll.top(), c.top);
        EXPECT_EQ(open, c.open);
    }
}

std::vector<std::string> screenRows()
{
    // The whole console, 50 rows of 80 columns, so that anything left behind by a closed pop-up
    // shows up in a comparison.
    std::vector<std::string> rows;
    for (int y = 0; y < 50; y++)
        rows.push_back(cellText(0, y, 80));
    return rows;
}

bool rowHas(int row, const std::string &text)
{
    // Reads the panel's own text, not the console, so it can be asked after the pop-up has closed.
    return std::string(glbPopUp->rowText(row).buffer()).find(text) != std::string::npos;
}

// Messages go to the test's panel while it lives, even when an assertion ends the test early.
struct REGISTERED_PANEL {
    explicit REGISTERED_PANEL(PANEL *panel) { msg_registerpanel(panel); }
    // Runs when the test body ends, before the fixture's TearDown clears the global panel
    // pointers.
    ~REGISTERED_PANEL() { msg_registerpanel(nullptr); }
};

TEST_F(FrameTest, TheHistoryShowsTheNewestLinesScrollsAndClosingRestoresTheFrame)
{
    REGISTERED_PANEL registered(glbMessagePanel);
    startLevel();
    msg_restart();
    for (int i = 0; i < 60; i++) {
        msg_report(("Line " + std::to_string(i) + ".").c_str());
        msg_newturn();
    }
    redrawWorld();
    std::vector<std::string> before = screenRows();

    // 60 lines, as the bare prompt after them is left out, 45 of them shown below the heading.
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
    // The closing key is queued beforehand, because the call returns only once the history is
    // closed. The top row is then 60 - 45 = 15.
    showMessageHistory();
    EXPECT_FALSE(glbPopUpActive);
    EXPECT_TRUE(rowHas(1, "> Line 15.  "));
    EXPECT_EQ(screenRows(), before);

    // Keys are taken in order: Home scrolls to the oldest line, then Ctrl-P closes.
    pushKey(SDLK_HOME, SDL_SCANCODE_HOME, nullptr);
    pushCtrlLetter('p');
    showMessageHistory();
    EXPECT_TRUE(rowHas(1, "> Line 0.  "));
    // The pop-up is back at the column the fixture gave it.
    EXPECT_EQ(glbPopUp->getX(), 15);
    EXPECT_EQ(screenRows(), before);
}

} // namespace
