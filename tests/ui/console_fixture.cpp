// Opens the root console once per test process and reads cells back from it.
#include "console_fixture.h"

#include <cstring>
#include <ostream>

#include <gtest/gtest.h>

#include "ui/gfxengine.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libtcod.h>

namespace
{

// Shares one console among the tests of a process: test_openConsole opens it on first use and sets
// myOpen, and the environment closes it after the tests only if that flag is set. The cell readers
// and fillConsole work on this console, so they need test_openConsole first. pushKey only queues
// events in SDL.
class CONSOLE_ENVIRONMENT : public ::testing::Environment
{
  public:
    void TearDown() override
    {
        if (myOpen) {
            gfx_shutdown();
            gfx_closeConsole();
        }
    }
    bool myOpen = false;
};

// GoogleTest owns the environment from here on and deletes it, so this pointer must not be freed.
CONSOLE_ENVIRONMENT *theEnvironment = static_cast<CONSOLE_ENVIRONMENT *>(
    ::testing::AddGlobalTestEnvironment(new CONSOLE_ENVIRONMENT));

CELLCOLOUR colour(TCOD_color_t c)
{
    return {c.r, c.g, c.b};
}

} // namespace

void test_openConsole()
{
    if (theEnvironment->myOpen)
        return;
    // A failed assertion returns from this function only, not from the calling test. myOpen then
    // stays false, and the next call tries again.
    ASSERT_TRUE(gfx_openConsole("orcvale tests", false, ORC_SOURCE_DIR "/game/font.png"));
    gfx_startJoystickSubsystem();
    gfx_init();
    theEnvironment->myOpen = true;
}

int cellChar(int x, int y)
{
    return TCOD_console_get_char(nullptr, x, y);
}

CELLCOLOUR cellFore(int x, int y)
{
    return colour(TCOD_console_get_char_foreground(nullptr, x, y));
}

CELLCOLOUR cellBack(int x, int y)
{
    return colour(TCOD_console_get_char_background(nullptr, x, y));
}

void fillConsole(int c)
{
    for (int y = 0; y < GFX_SCREEN_H; y++)
        for (int x = 0; x < GFX_SCREEN_W; x++)
            gfx_printchar(x, y, (unsigned char)c, 255, 255, 255);
}

std::string cellText(int x, int y, int n)
{
    std::string s;
    for (int k = 0; k < n; k++)
        s += (char)cellChar(x + k, y);
    return s;
}

void pushKey(SDL_Keycode key, SDL_Scancode scan, const char *text, uint16_t mod)
{
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = key;
    down.key.keysym.scancode = scan;
    down.key.keysym.mod = mod;
    SDL_PushEvent(&down);
    if (text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        // One byte is held back, so the zeroed event keeps its terminator when a long text is cut.
        strncpy(typed.text.text, text, sizeof(typed.text.text) - 1);
        SDL_PushEvent(&typed);
    }
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
}

std::ostream &operator<<(std::ostream &os, const CELLCOLOUR &c)
{
    return os << "(" << (int)c.r << ", " << (int)c.g << ", " << (int)c.b << ")";
}

#pragma GCC diagnostic pop
