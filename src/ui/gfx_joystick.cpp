// The joystick through SDL2: stick directions and buttons become key codes, held ones repeat.
#include "ui/gfx_joystick.h"

#include <algorithm>
#include <cstdio>

#include <SDL2/SDL.h>

#include "ui/gfxengine.h"

SDL_Joystick *glbJoyStick = nullptr;
int glbJoyStickNum = 0;
// In milliseconds: the wait before a held direction first repeats, then glbJoyRepeat between
// repeats. Buttons use glbButtonRepeat for both.
int glbJoyDelay = 100;
int glbJoyRepeat = 60;
int glbButtonRepeat = 300;

namespace
{

GFX_JOYCOOKER glbJoyCooker;

// By direction 3 * row + column; 4 is the centre.
const int theDirKeys[9] = {GFX_KEYHOME,  GFX_KEYUP,  GFX_KEYPAGEUP, GFX_KEYLEFT,    0,
                           GFX_KEYRIGHT, GFX_KEYEND, GFX_KEYDOWN,   GFX_KEYPAGEDOWN};
// The six buttons past this list hold 0 and give no key.
const int theButtonKeys[GFX_JOYBUTTONS] = {'f', ' ', '+', '-', '/', '*', '/', '*', 'v', 'O'};

int axisCell(int value)
{
    // SDL axes run from -32768 to 32767, so about half the travel counts as a push; 16384 is still
    // the centre and 16385 is not.
    if (value > 16384)
        return 2;
    if (value < -16383)
        return 0;
    return 1;
}

} // namespace

GFX_JOYCOOKER::GFX_JOYCOOKER()
{
    std::fill(std::begin(myButtonOld), std::end(myButtonOld), false);
    std::fill(std::begin(myButtonStartMs), std::end(myButtonStartMs), 0u);
}

int GFX_JOYCOOKER::cook(const GFX_JOYSTATE &state, uint32_t nowms)
{
    int dir = 3 * axisCell(state.axisY) + axisCell(state.axisX);
    // The stick goes first. In a frame where it gives a key the buttons are not looked at, so a
    // new press waits for a later frame.
    if (int key = cookStick(dir, nowms))
        return key;
    return cookButtons(state, nowms);
}

int GFX_JOYCOOKER::cookStick(int dir, uint32_t nowms)
{
    if (dir != myOldDir) {
        myOldDir = dir;
        myDirStartMs = nowms;
        myDirRepeating = false;
        // A new direction gives its key at once; the centre gives 0, which lets cook go on to the
        // buttons.
        return theDirKeys[dir];
    }
    uint32_t delay = (uint32_t)(myDirRepeating ? glbJoyRepeat : glbJoyDelay);
    // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps.
    if (nowms - myDirStartMs > delay) {
        myDirStartMs = nowms;
        myDirRepeating = true;
        return theDirKeys[dir];
    }
    return 0;
}

int GFX_JOYCOOKER::cookButtons(const GFX_JOYSTATE &state, uint32_t nowms)
{
    int count = std::min(state.numButtons, GFX_JOYBUTTONS);
    for (int b = 0; b < count; b++) {
        if (!state.buttons[b]) {
            myButtonOld[b] = false;
            continue;
        }
        if (!myButtonOld[b]) {
            myButtonOld[b] = true;
            myButtonStartMs[b] = nowms;
            // Returning here leaves higher buttons unrecorded, so one pressed in the same frame
            // still counts as new in the next if it is held.
            if (theButtonKeys[b])
                return theButtonKeys[b];
        } else if (nowms - myButtonStartMs[b] > (uint32_t)glbButtonRepeat) {
            myButtonStartMs[b] = nowms;
            if (theButtonKeys[b])
                return theButtonKeys[b];
        }
    }
    return 0;
}

void gfx_startJoystickSubsystem()
{
    // Needed before gfx_openJoystick, as SDL counts no joysticks until then.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
}

void gfx_openJoystick()
{
    glbJoyStick = nullptr;
    if (glbJoyStickNum >= SDL_NumJoysticks())
        return;
    glbJoyStick = SDL_JoystickOpen(glbJoyStickNum);
    if (!glbJoyStick)
        printf("Failed to open joystick %d!\n", glbJoyStickNum);
}

void gfx_closeJoystick()
{
    // A detached handle is closed too: SDL keeps its memory until then.
    if (glbJoyStick)
        SDL_JoystickClose(glbJoyStick);
    glbJoyStick = nullptr;
}

int cookJoyKeys()
{
    if (!glbJoyStick || !SDL_JoystickGetAttached(glbJoyStick))
        return 0;
    SDL_JoystickUpdate();
    GFX_JOYSTATE state;
    state.axisX = SDL_JoystickGetAxis(glbJoyStick, 0);
    state.axisY = SDL_JoystickGetAxis(glbJoyStick, 1);
    // SDL gives a negative count on failure, which becomes no buttons.
    state.numButtons = std::clamp(SDL_JoystickNumButtons(glbJoyStick), 0, GFX_JOYBUTTONS);
    for (int b = 0; b < state.numButtons; b++)
        state.buttons[b] = SDL_JoystickGetButton(glbJoyStick, b) != 0;
    return glbJoyCooker.cook(state, gfx_elapsedMs());
}
