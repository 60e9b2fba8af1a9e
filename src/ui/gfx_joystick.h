// The joystick: opening it, and turning stick and buttons into key codes with repeats.
#pragma once

#include <cstdint>

struct _SDL_Joystick;

extern _SDL_Joystick *glbJoyStick;

constexpr int GFX_JOYBUTTONS = 16;

// What the joystick shows in one frame.
struct GFX_JOYSTATE {
    int axisX = 0, axisY = 0;
    int numButtons = 0;
    bool buttons[GFX_JOYBUTTONS] = {};
};

// The memory between frames that makes held sticks and buttons repeat.
class GFX_JOYCOOKER
{
  public:
    GFX_JOYCOOKER();
    // The key of this frame, or 0; nowms is the console clock.
    int cook(const GFX_JOYSTATE &state, uint32_t nowms);

  private:
    int cookStick(int dir, uint32_t nowms);
    int cookButtons(const GFX_JOYSTATE &state, uint32_t nowms);

    int myOldDir = 4;
    uint32_t myDirStartMs = 0;
    bool myDirRepeating = false;
    bool myButtonOld[GFX_JOYBUTTONS];
    uint32_t myButtonStartMs[GFX_JOYBUTTONS];
};

// Opens joystick glbJoyStickNum when there is one; says so on standard output when it fails.
void gfx_openJoystick();
void gfx_closeJoystick();
