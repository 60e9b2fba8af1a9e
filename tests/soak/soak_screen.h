// The interface side of a soak on the real console (dummy video driver): display, panels and
// fire bars as start-up makes them, and a frame drawn from the newest published copy.
#pragma once

class DISPLAY;

// False when the console could not be opened.
[[nodiscard]] bool soak_openScreen();
DISPLAY *soak_display();
// Draws from the engine's newest copy (glbEngine).
void soak_drawFrame();
void soak_closeScreen();
