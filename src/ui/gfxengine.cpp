// The console window, the frame clock, and coloured cell output with pulse and fade.
#include "ui/gfxengine.h"

#include "core/upcall.h"
#include "ui/gfx_fade.h"
#include "ui/gfx_joystick.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include <SDL2/SDL.h>

// The legacy root-console calls are deprecated in libtcod 1.18; this layer is where they live.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libtcod.hpp>

float glbPulseVal = 1.0f;

namespace
{

std::unique_ptr<TCODNoise> glbPulseNoise;
int glbFrameRate = 60;
// Our own console, as the library does not hand out its root console's cells: the frame is
// drawn here and presented from here.
TCOD_Console *theFrame = nullptr;

// Without a graphics card, presenting one frame costs most of a core, so a frame whose cells are
// all as last presented is not presented again. A window that is uncovered, resized or shown is
// painted at the next frame, and every frame is presented again at least every GFX_REPAINT_MS
// (rarely: each present under software rendering is most of the idle cost).
const uint32_t GFX_REPAINT_MS = 10000;

struct SHOWNFRAME {
    TCOD_ConsoleTile myCells[GFX_SCREEN_W * GFX_SCREEN_H] = {};
    bool myValid = false;
    uint32_t shownAt = 0;
    uint32_t pacedAt = 0;

    // Takes the frame's cells in; true when one differs from the frame taken before, or when
    // that frame was forgotten.
    bool takeChanges()
    {
        if (!theFrame)
            return true;
        const size_t bytes = sizeof(myCells);
        static_assert(std::is_trivially_copyable_v<TCOD_ConsoleTile>);
        bool changed = !myValid || memcmp(myCells, theFrame->tiles, bytes) != 0;
        if (changed)
            memcpy(myCells, theFrame->tiles, bytes);
        myValid = true;
        return changed;
    }
};

SHOWNFRAME glbShownFrame;
bool glbFlushedSincePace = false;

int SDLCALL forgetShownFrame(void *, SDL_Event *event)
{
    if (event->type == SDL_WINDOWEVENT && event->window.event != SDL_WINDOWEVENT_MOVED)
        glbShownFrame.myValid = false;
    return 0;
}

// Requests to close the window so far, and how many there were when the game last kept it
// open: the library's own flag, once set, stays set.
std::atomic<int> theCloseRequests{0};
int theCloseRequestsKept = -1;

int SDLCALL countCloseRequests(void *, SDL_Event *event)
{
    if (event->type == SDL_QUIT)
        theCloseRequests++;
    return 0;
}

// The library's own constructor is a call into it, once per cell and colour.
constexpr TCOD_color_t rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return TCOD_color_t{r, g, b};
}

bool onScreen(int x, int y)
{
    return x >= 0 && x < GFX_SCREEN_W && y >= 0 && y < GFX_SCREEN_H;
}

// The library's cell setters check the console and the blend mode on every call; a frame sets
// thousands of cells, so they are written here as the setters leave them: a set background
// keeps the cell's alpha, a set foreground is opaque.
TCOD_ConsoleTile &tileAt(int x, int y)
{
    return theFrame->tiles[x + y * GFX_SCREEN_W];
}

void setBack(TCOD_ConsoleTile &tile, TCOD_color_t c)
{
    tile.bg.r = c.r;
    tile.bg.g = c.g;
    tile.bg.b = c.b;
}

void setFore(TCOD_ConsoleTile &tile, TCOD_color_t c)
{
    tile.fg = TCOD_ColorRGBA{c.r, c.g, c.b, 255};
}

uint8_t pulsed(uint8_t channel)
{
    float v = std::trunc(glbPulseVal * channel);
    return (uint8_t)std::clamp(v, 0.0f, 255.0f);
}

// Straight from the table: a colour passed by value through the library's struct costs a
// stall on every cell.
void setBack(TCOD_ConsoleTile &tile, ATTR_NAMES attr)
{
    const ATTR_DEF &def = glb_attrdefs[attr];
    tile.bg.r = def.bg[0];
    tile.bg.g = def.bg[1];
    tile.bg.b = def.bg[2];
}

void setFore(TCOD_ConsoleTile &tile, ATTR_NAMES attr)
{
    const ATTR_DEF &def = glb_attrdefs[attr];
    if (!def.pulse)
        tile.fg = TCOD_ColorRGBA{def.fg[0], def.fg[1], def.fg[2], 255};
    else
        tile.fg = TCOD_ColorRGBA{pulsed(def.fg[0]), pulsed(def.fg[1]), pulsed(def.fg[2]), 255};
}

uint8_t blend(float a, float wa, float b, float wb)
{
    return (uint8_t)std::clamp(std::lround(a * wa + b * wb), 0L, 255L);
}

TCOD_color_t fadeColour(TCOD_color_t c, float t)
{
    int grey = (c.r + c.g + c.b) / 3;
    if (t < 0.5f) {
        uint8_t v = blend(255.0f, 1 - 2 * t, (float)grey, 2 * t);
        return rgb(v, v, v);
    }
    float s = 2 * (t - 0.5f);
    return rgb(blend((float)grey, 1 - s, c.r, s), blend((float)grey, 1 - s, c.g, s),
               blend((float)grey, 1 - s, c.b, s));
}

// The library's message ends with the cause, after lines naming its own source file.
std::string libraryCause()
{
    std::string error = TCOD_get_error();
    while (!error.empty() && error.back() == '\n')
        error.pop_back();
    size_t lastBreak = error.rfind('\n');
    return lastBreak == std::string::npos ? error : error.substr(lastBreak + 1);
}

// The library's defaults, letter-boxed instead of stretched when the window is resized.
TCOD_ViewportOptions *keepAspect()
{
    TCOD_ViewportOptions *viewport = TCOD_viewport_new();
    viewport->keep_aspect = true;
    return viewport;
}

// Without a display SDL falls back to its offscreen driver and runs with no window at all; only
// a driver asked for by name (the tests' dummy) may show nothing.
const char *missingDisplay()
{
    const char *asked = getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return nullptr;
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "there is no display to open it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
}

const char *windowlessDriver()
{
    const char *asked = getenv("SDL_VIDEODRIVER");
    const char *driver = SDL_GetCurrentVideoDriver();
    if ((asked && *asked) || !driver)
        return nullptr;
    if (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy"))
        return "no display could be reached, and SDL's windowless driver shows nothing";
    return nullptr;
}

} // namespace

bool gfx_desktopSize(int &w, int &h)
{
    if (missingDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // The video subsystem stays up for the window, which is opened next.
    SDL_DisplayMode mode;
    if (windowlessDriver() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    w = mode.w;
    h = mode.h;
    return true;
}

bool gfx_openConsole(const char *title, bool fullscreen, const char *fontfile)
{
    if (const char *why = missingDisplay()) {
        fprintf(stderr, "Cannot open the window: %s\n", why);
        return false;
    }
    TCOD_clear_error();
    if (TCOD_console_set_custom_font(fontfile, TCOD_FONT_LAYOUT_ASCII_INROW, 16, 16) < 0) {
        fprintf(stderr, "Cannot load the font \"%s\": %s\n", fontfile, libraryCause().c_str());
        return false;
    }
    if (TCOD_console_init_root(GFX_SCREEN_W, GFX_SCREEN_H, title, fullscreen, TCOD_RENDERER_SDL2) <
        0) {
        fprintf(stderr, "Cannot open the window: %s\n", libraryCause().c_str());
        return false;
    }
    if (const char *why = windowlessDriver()) {
        fprintf(stderr, "Cannot open the window: %s\n", why);
        TCOD_quit();
        return false;
    }
    theFrame = TCOD_console_new(GFX_SCREEN_W, GFX_SCREEN_H);
    if (!theFrame) {
        fprintf(stderr, "Cannot open the window: %s\n", libraryCause().c_str());
        TCOD_quit();
        return false;
    }
    glbShownFrame.myValid = false;
    SDL_AddEventWatch(forgetShownFrame, nullptr);
    SDL_AddEventWatch(countCloseRequests, nullptr);
    return true;
}

void gfx_closeConsole()
{
    SDL_DelEventWatch(forgetShownFrame, nullptr);
    SDL_DelEventWatch(countCloseRequests, nullptr);
    // A null console would mean the root console to the library.
    if (theFrame)
        TCOD_console_delete(theFrame);
    theFrame = nullptr;
    TCOD_quit();
    SDL_Quit();
}

void gfx_setFrameRate(int fps)
{
    glbFrameRate = fps;
    TCOD_sys_set_fps(fps);
}

void gfx_setFullscreen(bool fullscreen)
{
    TCOD_console_set_fullscreen(fullscreen);
}

bool gfx_isWindowClosed()
{
    return TCOD_console_is_window_closed() && theCloseRequests.load() != theCloseRequestsKept;
}

void gfx_keepWindowOpen()
{
    theCloseRequestsKept = theCloseRequests.load();
}

void gfx_flush()
{
    static const std::unique_ptr<TCOD_ViewportOptions, void (*)(TCOD_ViewportOptions *)> viewport(
        keepAspect(), TCOD_viewport_delete);
    GFX_FADED_FRAME faded;
    glbFlushedSincePace = true;
    uint32_t now = SDL_GetTicks();
    if (!glbShownFrame.takeChanges() && now - glbShownFrame.shownAt < GFX_REPAINT_MS) {
        // The library paces only the frames it presents; hold the frame rate ourselves.
        uint32_t frameMs = 1000 / std::max(1, glbFrameRate);
        if (now - glbShownFrame.pacedAt < frameMs)
            SDL_Delay(frameMs - (now - glbShownFrame.pacedAt));
        glbShownFrame.pacedAt = SDL_GetTicks();
        return;
    }
    TCOD_console_flush_ex(theFrame, viewport.get());
    glbShownFrame.shownAt = glbShownFrame.pacedAt = SDL_GetTicks();
}

void gfx_keepPace()
{
    if (!glbFlushedSincePace)
        gfx_flush();
    glbFlushedSincePace = false;
}

TCOD_Console *gfx_frameConsole()
{
    return theFrame;
}

uint32_t gfx_elapsedMs()
{
    return TCOD_sys_elapsed_milli();
}

void gfx_init()
{
    glbPulseNoise = std::make_unique<TCODNoise>(1, 0.5f, 2.0f);
    gfx_openJoystick();
}

void gfx_shutdown()
{
    gfx_closeJoystick();
}

void gfx_updatepulsetime()
{
    float t = (float)(TCOD_sys_elapsed_milli() % 60000) / 1000.0f;
    float w = glbPulseNoise->getTurbulence(&t, 6.0f, TCOD_NOISE_WAVELET);
    glbPulseVal = 2 * w + 1;
}

void gfx_printchar(int x, int y, unsigned char c)
{
    if (onScreen(x, y) && theFrame)
        tileAt(x, y).ch = c;
}

void gfx_printchar(int x, int y, unsigned char c, ATTR_NAMES attr)
{
    if (!onScreen(x, y) || !theFrame)
        return;
    TCOD_ConsoleTile &tile = tileAt(x, y);
    setBack(tile, attr);
    setFore(tile, attr);
    tile.ch = c;
}

void gfx_printchar(int x, int y, unsigned char c, unsigned char r, unsigned char g, unsigned char b)
{
    if (!onScreen(x, y) || !theFrame)
        return;
    TCOD_ConsoleTile &tile = tileAt(x, y);
    setBack(tile, rgb(0, 0, 0));
    setFore(tile, rgb(r, g, b));
    tile.ch = c;
}

void gfx_printattr(int x, int y, ATTR_NAMES attr)
{
    if (!onScreen(x, y) || !theFrame)
        return;
    TCOD_ConsoleTile &tile = tileAt(x, y);
    setBack(tile, attr);
    setFore(tile, attr);
}

void gfx_printattrfore(int x, int y, ATTR_NAMES attr)
{
    if (onScreen(x, y) && theFrame)
        setFore(tileAt(x, y), attr);
}

void gfx_printattrback(int x, int y, ATTR_NAMES attr)
{
    if (onScreen(x, y) && theFrame)
        setBack(tileAt(x, y), attr);
}

void gfx_printback(int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    if (onScreen(x, y) && theFrame)
        setBack(tileAt(x, y), rgb(r, g, b));
}

void gfx_fadefromwhite(int x, int y, float t)
{
    if (!onScreen(x, y))
        return;
    TCOD_color_t fore = TCOD_console_get_char_foreground(theFrame, x, y);
    TCOD_color_t back = TCOD_console_get_char_background(theFrame, x, y);
    TCOD_console_set_char_background(theFrame, x, y, fadeColour(back, t), TCOD_BKGND_SET);
    TCOD_console_set_char_foreground(theFrame, x, y, fadeColour(fore, t));
}

void gfx_registerFrameDrawer(FRAME_DRAWER *drawer)
{
    UPCALL<FRAME_DRAWER>::registerImpl(drawer);
}

void gfx_redrawWorld()
{
    if (FRAME_DRAWER *drawer = UPCALL<FRAME_DRAWER>::get())
        drawer->drawFrame();
}

#pragma GCC diagnostic pop
