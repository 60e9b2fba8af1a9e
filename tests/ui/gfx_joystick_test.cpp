// The joystick: stick and button repeat timing, and reading a (virtual) SDL joystick.
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/console_fixture.h"
#include "ui/gfx_joystick.h"
#include "ui/gfxengine.h"

namespace
{

// Plays timed frames of stick and button positions into a GFX_JOYCOOKER and compares the key it
// gives for each, then reads a virtual SDL joystick through the global one that cookJoyKeys uses.
// The constants are the ends of SDL's signed 16-bit axis range, where negative y is up.
const int RIGHT = 32767, LEFT = -32768, UP = -32768;

struct Frame {
    uint32_t ms;
    int x, y;
    int button; // held button, -1 for none
    int key;
};

struct JoyCase {
    const char *name;
    std::vector<Frame> frames;
};

// Twelve buttons are reported as present, so that buttons 10 and 11 in the table are refused for
// having no key and not for being missing.
GFX_JOYSTATE state(const Frame &f)
{
    GFX_JOYSTATE s;
    s.axisX = f.x;
    s.axisY = f.y;
    s.numButtons = 12;
    if (f.button >= 0)
        s.buttons[f.button] = true;
    return s;
}

TEST(JoyCooker, HeldSticksAndButtonsRepeatOnTime)
{
    // Delays must be exceeded, not just reached: a stick pressed at 1000 is silent at 1100 and
    // repeats at 1101, then is silent at 1161 and repeats at 1162. A new direction restarts the
    // long delay, so 1010 leads to 1111. The axis limits are lopsided: 16384 is still centre, but
    // -16384 is already left. In the last case the button gets its turn at 1 ms because the stick
    // is waiting for its repeat.
    const JoyCase cases[] = {
        {"a stick held right: at once, after 100 ms, then every 60 ms",
         {{1000, RIGHT, 0, -1, GFX_KEYRIGHT},
          {1100, RIGHT, 0, -1, 0},
          {1101, RIGHT, 0, -1, GFX_KEYRIGHT},
          {1161, RIGHT, 0, -1, 0},
          {1162, RIGHT, 0, -1, GFX_KEYRIGHT},
          {1223, RIGHT, 0, -1, GFX_KEYRIGHT}}},
        {"moving to up-right reports at once and starts over",
         {{1000, RIGHT, 0, -1, GFX_KEYRIGHT},
          {1010, RIGHT, UP, -1, GFX_KEYPAGEUP},
          {1080, RIGHT, UP, -1, 0},
          {1111, RIGHT, UP, -1, GFX_KEYPAGEUP}}},
        {"the thresholds of the axes",
         {{0, 16385, 0, -1, GFX_KEYRIGHT},
          {1, 16384, 0, -1, 0},
          {2, -16384, 0, -1, GFX_KEYLEFT},
          {3, -16383, 0, -1, 0},
          {4, 0, 16385, -1, GFX_KEYDOWN},
          {5, LEFT, 32767, -1, GFX_KEYEND},
          {6, 32767, 32767, -1, GFX_KEYPAGEDOWN},
          {7, LEFT, UP, -1, GFX_KEYHOME}}},
        {"a held button: at once, then after more than 300 ms",
         {{0, 0, 0, 8, 'v'},
          {300, 0, 0, 8, 0},
          {301, 0, 0, 8, 'v'},
          {602, 0, 0, 8, 'v'},
          {603, 0, 0, -1, 0},
          {604, 0, 0, 8, 'v'}}},
        {"each button its own key", {{0, 0, 0, 0, 'f'}, {1, 0, 0, 1, ' '}, {2, 0, 0, 9, 'O'}}},
        {"buttons beyond 9 give nothing", {{0, 0, 0, 10, 0}, {400, 0, 0, 11, 0}}},
        {"the stick goes before the buttons",
         {{0, RIGHT, 0, 2, GFX_KEYRIGHT}, {1, RIGHT, 0, 2, '+'}}},
    };
    for (const JoyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cooker remembers what was held and since when, so each case needs a new one, kept
        // through all its frames.
        GFX_JOYCOOKER cooker;
        for (const Frame &f : c.frames) {
            SCOPED_TRACE(testing::Message() << "at " << f.ms << " ms");
            EXPECT_EQ(cooker.cook(state(f), f.ms), f.key);
        }
    }
}

TEST(JoyStick, AVirtualStickIsOpenedAndRead)
{
    test_openConsole();
    // Starts without an open joystick, for which cookJoyKeys must give 0.
    gfx_closeJoystick();
    EXPECT_EQ(cookJoyKeys(), 0);
    // The dummy window never has the focus, and SDL drops joystick input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Two axes, ten buttons and no hats; the tenth button, index 9, is the last one that has a
    // key.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 10, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    glbJoyStickNum = index;
    gfx_openJoystick();
    ASSERT_NE(glbJoyStick, nullptr);
    SDL_JoystickSetVirtualAxis(glbJoyStick, 0, 32767);
    EXPECT_EQ(cookJoyKeys(), GFX_KEYRIGHT);
    // The stick goes before the buttons, so it is centred first to let the button through.
    SDL_JoystickSetVirtualAxis(glbJoyStick, 0, 0);
    SDL_JoystickSetVirtualButton(glbJoyStick, 9, SDL_PRESSED);
    EXPECT_EQ(cookJoyKeys(), 'O');
    // The joystick is closed while its device still exists, and only then is the device detached.
    gfx_closeJoystick();
    SDL_JoystickDetachVirtual(index);
    glbJoyStickNum = 0;
}

} // namespace
