// The renderer: how frames reach the window, chosen once before the window opens.
#pragma once

#include <string>

// As the settings file names them.
enum class GFX_RENDERER { AUTO, SOFTWARE, GL };

struct GFX_RENDERER_CHOICE {
    bool software = true;
    // Why, for the line printed at start-up.
    std::string reason;
};

// SDL_RENDER_DRIVER when it is set, else the setting, else the machine's GL: a software
// rasterizer (or no GL at all) gives SDL's software renderer, whose frames go to the window
// without GL, and anything else the GL renderer. The machine's GL is asked in a child process,
// so that its libraries and threads never load into the game. Sets SDL's hints to match; call
// it before any other SDL call.
GFX_RENDERER_CHOICE gfx_chooseRenderer(GFX_RENDERER setting);
// The line naming the choice, as printed on standard error.
std::string gfx_rendererLine(const GFX_RENDERER_CHOICE &choice);

// Whether the GL renderer string names a software rasterizer (Mesa's llvmpipe, softpipe or
// swrast); an empty one, no GL at all, counts as one.
bool gfx_isSoftwareGL(const std::string &renderer);
// What a driver name given to SDL_RENDER_DRIVER means for the window.
bool gfx_isSoftwareDriver(const std::string &driver);
