// The console layer: the window, coloured cells with pulse and fade, keys, joystick and directions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <libtcod/console_types.h>

#include "defs/attrs.h"

struct TCOD_Console;

// Program key codes beyond the characters (which are their own codes; Escape 27, Backspace 8,
// Tab 9, Enter 10, Space 32).
enum GFX_KEYS {
    GFX_KEYUP = 257,
    GFX_KEYLEFT,
    GFX_KEYRIGHT,
    GFX_KEYDOWN,
    GFX_KEYPAGEUP,
    GFX_KEYPAGEDOWN,
    GFX_KEYHOME,
    GFX_KEYEND,
    GFX_KEYF1,
    GFX_KEYF2,
    GFX_KEYF3,
    GFX_KEYF4,
    GFX_KEYF5,
    GFX_KEYF6,
    GFX_KEYF7,
    GFX_KEYF8,
    GFX_KEYF9,
    GFX_KEYF10,
    GFX_KEYF11,
    GFX_KEYF12
};

// Which keys gfx_cookDir accepts; horizontal and vertical together also allow the diagonals.
enum GFX_Cookdir {
    GFX_COOKDIR_HORIZONTAL = 1,
    GFX_COOKDIR_VERTICAL = 2,
    GFX_COOKDIR_STAY = 4,
    GFX_COOKDIR_ALL = 7
};

constexpr int GFX_SCREEN_W = 80;
constexpr int GFX_SCREEN_H = 50;

// Everything below runs on the interface thread only.

extern float glbPulseVal;
extern int glbJoyStickNum;
extern int glbJoyDelay;
extern int glbJoyRepeat;
extern int glbButtonRepeat;

// The window. gfx_openConsole loads the tileset fontfile first; when it cannot, or the window
// cannot be made, it writes one line naming the cause on standard error and returns false,
// and the program should end with a non-zero status.
// The desktop's size in pixels; false when there is no display to ask.
bool gfx_desktopSize(int &w, int &h);
bool gfx_openConsole(const char *title, bool fullscreen, const char *fontfile);
// Closes the joystick library and the window.
void gfx_closeConsole();
void gfx_setFrameRate(int fps);
void gfx_setFullscreen(bool fullscreen);
// The player asked to close the window, and the game has not kept it open since.
bool gfx_isWindowClosed();
// Keeps the window open after a request to close it, so that play can go on; the next
// request closes it again.
void gfx_keepWindowOpen();
// Shows the frame, letter-boxed to keep the cells' shape, and holds the frame rate.
void gfx_flush();
// Holds the frame rate where no frame was flushed since the last call, so that a loop that
// draws and reads keys waits once a frame, and one that only reads keys still keeps pace.
void gfx_keepPace();
// The console every cell call below draws in and gfx_flush presents; the library's root
// console is not drawn in. Null while no window is open.
TCOD_Console *gfx_frameConsole();
// Milliseconds since the console layer started.
uint32_t gfx_elapsedMs();

// Starts SDL's joystick subsystem; before gfx_init.
void gfx_startJoystickSubsystem();
void gfx_init();
void gfx_shutdown();
void gfx_updatepulsetime();

// Cells; coordinates outside the console are ignored.
void gfx_printchar(int x, int y, unsigned char c);
void gfx_printchar(int x, int y, unsigned char c, ATTR_NAMES attr);
void gfx_printchar(int x, int y, unsigned char c, unsigned char r, unsigned char g,
                   unsigned char b);
void gfx_printattr(int x, int y, ATTR_NAMES attr);
void gfx_printattrfore(int x, int y, ATTR_NAMES attr);
void gfx_printattrback(int x, int y, ATTR_NAMES attr);
// Background only, in the colour given.
void gfx_printback(int x, int y, unsigned char r, unsigned char g, unsigned char b);
// t runs from 0 (white) over the cell's grey levels (0.5) to its own colours (1).
void gfx_fadefromwhite(int x, int y, float t);

// The characters of the frame as plain text, one string a row; a glyph outside printable ASCII
// reads as '?', and every row is empty while no window is open.
std::vector<std::string> gfx_frameText();

// gfx_cells.cpp: a rectangle of the frame's cells, taken as they are and put back later
// exactly so.
class GFX_CELLS
{
  public:
    GFX_CELLS() = default;
    ~GFX_CELLS();
    GFX_CELLS(const GFX_CELLS &) = delete;
    GFX_CELLS &operator=(const GFX_CELLS &) = delete;

    // The part of the rectangle that lies on the console; false, keeping nothing, while no
    // window is open.
    bool take(int x, int y, int w, int h);
    // Puts the cells taken back where they were.
    void put() const;
    void forget() { myTaken = false; }
    bool taken() const { return myTaken; }

  private:
    // Kept between takes of the same size.
    TCOD_Console *myCells = nullptr;
    bool myTaken = false;
    int myX = 0, myY = 0;
};

// What the console layer asks of the program above it: a whole frame (the world redraw). The
// waiting loops of the panels call it between reads of the keyboard.
class FRAME_DRAWER
{
  public:
    virtual ~FRAME_DRAWER() = default;
    virtual void drawFrame() = 0;
};
// Not owned; null unregisters. Without one, the reads of the keyboard alone show the frames.
void gfx_registerFrameDrawer(FRAME_DRAWER *drawer);
void gfx_redrawWorld();

// Control and a letter: the letter's control code (Ctrl-P is 16), as a terminal gives it.
constexpr int gfx_ctrlKey(char letter)
{
    return letter & 0x1f;
}

// One frame: keeps pace (gfx_keepPace), then gives the next key typed (or from the joystick), 0
// for none.
int gfx_getKey(bool wait);
void gfx_clearKeyBuf();

// The pointer, as the key reading of the frames since the last call met its events.
struct GFX_MOUSE {
    // The cell under the pointer; known once it was first seen over the window.
    int cx = -1, cy = -1;
    bool known = false;
    // It went to another cell.
    bool moved = false;
    // Left-button presses.
    int clicks = 0;
    // Rows the wheel turned: down is positive.
    int wheel = 0;
};
GFX_MOUSE gfx_takeMouse();
// A direction key that mode accepts sets dx, dy and consumes the key (0); true then.
bool gfx_cookDir(int &key, int &dx, int &dy, GFX_Cookdir mode);
// The program key code of one console key event, 0 for none. Under SDL2 a printable key comes
// as a key event and then as its text; the key event gives 0 and the text gives the character,
// except for Space and the keypad, which give their code at once and drop their text.
int cookKey(TCOD_key_t key);
int cookJoyKeys();

// The state behind cookKey, for callers (and tests) that cook a stream of their own.
class GFX_KEYCOOKER
{
  public:
    int cook(const TCOD_key_t &key);
    void reset() { myDropText = 0; }

  private:
    // The character whose text event follows a key already reported, or 0.
    char myDropText = 0;
};
