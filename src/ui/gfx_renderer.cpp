// The renderer: SDL's software renderer where the machine's only GL is a software one.
#include "ui/gfx_renderer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

namespace
{

// Loading a software GL and starting its threads takes a good part of a second on a slow
// machine; one that does not answer in this time is taken as having no GL.
const int PROBE_MS = 5000;
const unsigned GL_RENDERER_NAME = 0x1F01;
const size_t RENDERER_NAME_MAX = 256;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    return text;
}

// In the child: the renderer string of a GL context on a hidden window, empty when there is
// none.
std::string contextRenderer()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return "";
    SDL_Window *window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window))
        return "";
    using GET_STRING = const unsigned char *(*)(unsigned);
    auto getString = reinterpret_cast<GET_STRING>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char *name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? std::string(reinterpret_cast<const char *>(name)) : "";
}

// The libraries' complaints on a machine without a display or GL are not the game's to show.
void silenceOutput()
{
    int null = open("/dev/null", O_WRONLY);
    if (null < 0)
        return;
    (void)dup2(null, STDOUT_FILENO);
    (void)dup2(null, STDERR_FILENO);
    close(null);
}

[[noreturn]] void probeInChild(int out)
{
    silenceOutput();
    std::string name = contextRenderer().substr(0, RENDERER_NAME_MAX);
    const char *p = name.data();
    size_t left = name.size();
    while (left > 0) {
        ssize_t n = write(out, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        p += n;
        left -= size_t(n);
    }
    // Nothing of the parent's (its buffers, its exit handlers) runs in the child.
    _exit(0);
}

// What the child wrote until it closed the pipe, or until the time is up.
std::string readAnswer(int in)
{
    using CLOCK = std::chrono::steady_clock;
    std::string answer;
    char chunk[RENDERER_NAME_MAX];
    const CLOCK::time_point until = CLOCK::now() + std::chrono::milliseconds(PROBE_MS);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - CLOCK::now());
        if (left.count() <= 0)
            return "";
        pollfd ready = {in, POLLIN, 0};
        int polled = poll(&ready, 1, int(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return "";
        ssize_t n = read(in, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return answer;
        answer.append(chunk, size_t(n));
        if (answer.size() > RENDERER_NAME_MAX)
            return answer.substr(0, RENDERER_NAME_MAX);
    }
}

// The machine's GL renderer string, asked in a child process; empty when there is none.
std::string probeGL()
{
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (child == 0) {
        close(fds[0]);
        probeInChild(fds[1]);
    }
    close(fds[1]);
    std::string answer = readAnswer(fds[0]);
    close(fds[0]);
    // A child that is still busy is not waited for.
    if (kill(child, SIGKILL) != 0 && errno != ESRCH)
        return answer;
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return answer;
}

GFX_RENDERER_CHOICE software(const std::string &reason)
{
    GFX_RENDERER_CHOICE choice;
    choice.software = true;
    choice.reason = reason;
    // SDL would otherwise back the software renderer's window with a GL texture.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return choice;
}

GFX_RENDERER_CHOICE gl(const std::string &reason)
{
    GFX_RENDERER_CHOICE choice;
    choice.software = false;
    choice.reason = reason;
    return choice;
}

} // namespace

bool gfx_isSoftwareGL(const std::string &renderer)
{
    const std::string name = lowered(renderer);
    static const char *const rasterizers[] = {"llvmpipe", "softpipe", "swrast",
                                              "software rasterizer"};
    return name.empty() || std::any_of(std::begin(rasterizers), std::end(rasterizers),
                                       [&](const char *r) { return name.find(r) != name.npos; });
}

bool gfx_isSoftwareDriver(const std::string &driver)
{
    return lowered(driver) == "software";
}

GFX_RENDERER_CHOICE gfx_chooseRenderer(GFX_RENDERER setting)
{
    const char *asked = getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) {
        std::string why = std::string("SDL_RENDER_DRIVER=") + asked + " asks for it";
        return gfx_isSoftwareDriver(asked) ? software(why) : gl(why);
    }
    if (setting == GFX_RENDERER::SOFTWARE)
        return software("the settings file asks for it");
    if (setting == GFX_RENDERER::GL)
        return gl("the settings file asks for it");
    std::string renderer = probeGL();
    if (renderer.empty())
        return software("there is no GL here");
    if (gfx_isSoftwareGL(renderer))
        return software("the only GL here is a software one, " + renderer);
    return gl("the GL here is " + renderer);
}

std::string gfx_rendererLine(const GFX_RENDERER_CHOICE &choice)
{
    return std::string("Frames are drawn by ") +
           (choice.software ? "SDL's software renderer" : "GL") + ", as " + choice.reason;
}
