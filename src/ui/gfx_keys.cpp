// Keys: console key events and the joystick become program key codes, and key codes directions.
#include "ui/gfxengine.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libtcod.h>

#include <SDL2/SDL.h>

namespace
{

GFX_KEYCOOKER glbKeyCooker;

// Keys whose code does not depend on what they type.
int specialKey(TCOD_keycode_t vk)
{
    switch (vk) {
    case TCODK_ESCAPE:
        return 27;
    case TCODK_BACKSPACE:
        return 8;
    case TCODK_TAB:
        return 9;
    case TCODK_ENTER:
    case TCODK_KPENTER:
        return 10;
    case TCODK_PAGEUP:
        return GFX_KEYPAGEUP;
    case TCODK_PAGEDOWN:
        return GFX_KEYPAGEDOWN;
    case TCODK_END:
        return GFX_KEYEND;
    case TCODK_HOME:
        return GFX_KEYHOME;
    case TCODK_UP:
        return GFX_KEYUP;
    case TCODK_LEFT:
        return GFX_KEYLEFT;
    case TCODK_RIGHT:
        return GFX_KEYRIGHT;
    case TCODK_DOWN:
        return GFX_KEYDOWN;
    case TCODK_INSERT:
        return '0';
    default:
        break;
    }
    if (vk >= TCODK_F1 && vk <= TCODK_F12)
        return GFX_KEYF1 + (vk - TCODK_F1);
    return 0;
}

// The keypad and Space: the character they stand for, whatever the text they send.
char textKey(TCOD_keycode_t vk)
{
    if (vk >= TCODK_KP0 && vk <= TCODK_KP9)
        return (char)('0' + (vk - TCODK_KP0));
    switch (vk) {
    case TCODK_KPADD:
        return '+';
    case TCODK_KPSUB:
        return '-';
    case TCODK_KPDIV:
        return '/';
    case TCODK_KPMUL:
        return '*';
    case TCODK_KPDEC:
        return '.';
    case TCODK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

// What the pointer did since it was last taken.
GFX_MOUSE theMouse;

void noteMouse(const TCOD_mouse_t &mouse)
{
    if (mouse.cx != theMouse.cx || mouse.cy != theMouse.cy || !theMouse.known) {
        theMouse.cx = mouse.cx;
        theMouse.cy = mouse.cy;
        theMouse.moved = theMouse.known = true;
    }
    theMouse.clicks += mouse.lbutton_pressed;
    theMouse.wheel += int(mouse.wheel_down) - int(mouse.wheel_up);
}

// Takes waiting console events until one gives a key code; 0 when they run out. The pointer's
// events on the way are noted. The library may take the release of a key read before and give
// nothing, without asking the window for more, although presses wait behind it: so the
// window's events are fetched here, and only an empty queue ends the read; a flood of other
// events ends it after so many.
int nextConsoleKey()
{
    const int MOST_EVENTS = 256;
    SDL_PumpEvents();
    for (int taken = 0; taken < MOST_EVENTS; taken++) {
        TCOD_key_t key{};
        TCOD_mouse_t mouse{};
        TCOD_event_t got =
            TCOD_sys_check_for_event(TCOD_EVENT_KEY_PRESS | TCOD_EVENT_MOUSE, &key, &mouse);
        if (got & TCOD_EVENT_MOUSE)
            noteMouse(mouse);
        if ((got & TCOD_EVENT_KEY_PRESS) && key.vk != TCODK_NONE)
            if (int code = cookKey(key))
                return code;
        if (got == TCOD_EVENT_NONE && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            return 0;
    }
    return 0;
}

bool accepts(GFX_Cookdir mode, int needed)
{
    return (mode & needed) == needed;
}

} // namespace

int GFX_KEYCOOKER::cook(const TCOD_key_t &key)
{
    if (!key.pressed)
        return 0;
    if (key.vk == TCODK_TEXT) {
        char dropped = myDropText;
        myDropText = 0;
        // One typed character; text from an input method is not a key of this game.
        unsigned char c = (unsigned char)key.text[0];
        if (key.text[1] != '\0' || c < 32 || c > 126)
            return 0;
        return c == (unsigned char)dropped ? 0 : c;
    }
    myDropText = textKey(key.vk);
    if (myDropText)
        return (unsigned char)myDropText;
    // Held Control types no text, so the letter is taken from the key event itself; a text
    // that still follows is dropped.
    if (key.vk == TCODK_CHAR && (key.lctrl || key.rctrl) && key.c >= 'a' && key.c <= 'z' &&
        !key.lalt && !key.ralt) {
        myDropText = key.c;
        return gfx_ctrlKey(key.c);
    }
    // A character key (TCODK_CHAR, or a digit of the main row) waits for its text.
    return specialKey(key.vk);
}

int cookKey(TCOD_key_t key)
{
    return glbKeyCooker.cook(key);
}

int gfx_getKey(bool wait)
{
    for (;;) {
        gfx_keepPace();
        int key = nextConsoleKey();
        if (!key)
            key = cookJoyKeys();
        if (key || !wait || gfx_isWindowClosed())
            return key;
    }
}

GFX_MOUSE gfx_takeMouse()
{
    GFX_MOUSE taken = theMouse;
    theMouse.moved = false;
    theMouse.clicks = 0;
    theMouse.wheel = 0;
    return taken;
}

void gfx_clearKeyBuf()
{
    gfx_keepPace();
    for (;;) {
        if (nextConsoleKey())
            continue;
        if (cookJoyKeys())
            continue;
        break;
    }
    glbKeyCooker.reset();
}

bool gfx_cookDir(int &key, int &dx, int &dy, GFX_Cookdir mode)
{
    struct Dir {
        int keys[3];
        int dx, dy;
        int needs;
    };
    static const Dir dirs[] = {
        {{'1', 'b', GFX_KEYEND}, -1, +1, GFX_COOKDIR_HORIZONTAL | GFX_COOKDIR_VERTICAL},
        {{'3', 'n', GFX_KEYPAGEDOWN}, +1, +1, GFX_COOKDIR_HORIZONTAL | GFX_COOKDIR_VERTICAL},
        {{'7', 'y', GFX_KEYHOME}, -1, -1, GFX_COOKDIR_HORIZONTAL | GFX_COOKDIR_VERTICAL},
        {{'9', 'u', GFX_KEYPAGEUP}, +1, -1, GFX_COOKDIR_HORIZONTAL | GFX_COOKDIR_VERTICAL},
        {{'4', 'h', GFX_KEYLEFT}, -1, 0, GFX_COOKDIR_HORIZONTAL},
        {{'6', 'l', GFX_KEYRIGHT}, +1, 0, GFX_COOKDIR_HORIZONTAL},
        {{'2', 'j', GFX_KEYDOWN}, 0, +1, GFX_COOKDIR_VERTICAL},
        {{'8', 'k', GFX_KEYUP}, 0, -1, GFX_COOKDIR_VERTICAL},
        {{' ', '.', '5'}, 0, 0, GFX_COOKDIR_STAY},
    };
    for (const Dir &d : dirs) {
        if (key != d.keys[0] && key != d.keys[1] && key != d.keys[2])
            continue;
        if (!accepts(mode, d.needs))
            return false;
        dx = d.dx;
        dy = d.dy;
        key = 0;
        return true;
    }
    return false;
}

#pragma GCC diagnostic pop
