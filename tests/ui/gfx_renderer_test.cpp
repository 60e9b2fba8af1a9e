// The renderer's choice: which GL counts as software, and who decides.
#include "ui/gfx_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

namespace
{

// Names are matched inside longer strings, as in "Mesa X11 swrast", and an empty name counts as
// software. "LLVM" alone must not decide: it stands in the llvmpipe row and also in that of a
// hardware driver.
TEST(RendererChoice, SoftwareRasterizersAreKnownByName)
{
    struct Case {
        const char *renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"", true},
        // Mesa names the compiler its hardware drivers use, too.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(gfx_isSoftwareGL(c.renderer), c.software);
    }
}

// The environment and SDL's hints belong to the whole process, so each test starts without the
// variable and puts back what it found.
class RendererSettings : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char *asked = getenv("SDL_RENDER_DRIVER");
        // The text is copied because the pointer from getenv may no longer hold after setenv or
        // unsetenv.
        myAsked = asked ? asked : "";
        // Kept apart from the text, since a variable set to an empty string is not the same as one
        // that is unset.
        myHadAsked = asked != nullptr;
        unsetenv("SDL_RENDER_DRIVER");
    }
    void TearDown() override
    {
        if (myHadAsked)
            setenv("SDL_RENDER_DRIVER", myAsked.c_str(), 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

  private:
    std::string myAsked;
    bool myHadAsked = false;
};

// Where both are given, the environment and the setting ask for opposite things, so each row shows
// which of them wins. AUTO is tried with no variable set, which leaves the decision to the
// machine.
TEST_F(RendererSettings, TheEnvironmentOverridesTheSettingWhichOverridesTheMachine)
{
    struct Case {
        const char *name;
        const char *environment;
        GFX_RENDERER setting;
        bool software;
    };
    const Case cases[] = {
        {"the setting asks for software", nullptr, GFX_RENDERER::SOFTWARE, true},
        {"the setting asks for GL", nullptr, GFX_RENDERER::GL, false},
        {"the environment asks for software", "software", GFX_RENDERER::GL, true},
        {"the environment asks for GL", "opengl", GFX_RENDERER::SOFTWARE, false},
        // The tests' dummy video driver has no GL at all.
        {"a machine without GL", nullptr, GFX_RENDERER::AUTO, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The variable must be removed as well as set, or a row without one would inherit the
        // value of the row before.
        if (c.environment)
            setenv("SDL_RENDER_DRIVER", c.environment, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        GFX_RENDERER_CHOICE choice = gfx_chooseRenderer(c.setting);
        EXPECT_EQ(choice.software, c.software);
        EXPECT_NE(gfx_rendererLine(choice).find(c.software ? "software renderer" : "by GL"),
                  std::string::npos)
            << gfx_rendererLine(choice);
        // What SDL is told matches: a software choice keeps GL out of the window too.
        const char *driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const char *backing = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        // A hint may be null, and a std::string must not be built from null, hence the check
        // first. Comparing two bools also tests the other direction: a GL choice must not leave
        // "software" or "0" behind.
        EXPECT_EQ(c.software, driver && std::string(driver) == "software");
        EXPECT_EQ(c.software, backing && std::string(backing) == "0");
        // Hints set for a software row would otherwise still be there when the next row is
        // checked.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
}

} // namespace
