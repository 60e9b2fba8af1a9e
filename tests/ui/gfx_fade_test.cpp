// The fade toward black: the frame is darkened while it is presented, and drawn as it was after.
#include <gtest/gtest.h>

#include "fixtures/console_fixture.h"
#include "ui/gfx_fade.h"
#include "ui/gfxengine.h"

// Sets a fade amount and opens a scope holding a GFX_FADED_FRAME: while that object lives the
// cell's colours are scaled by amount / 255, and once it is gone they are back in full. At 128, a
// channel of 192 becomes 192 * 128 / 255, about 96.
TEST(GfxFade, AFadedFrameIsDarkenedOnlyWhileItIsShown)
{
    test_openConsole();
    fillConsole('.');
    gfx_printchar(3, 4, '#', ATTR_WHITE_ON_PEACH);
    struct FadeCase {
        uint8_t amount;
        CELLCOLOUR fore, back;
    };
    const FadeCase cases[] = {
        {255, {255, 255, 255}, {255, 192, 128}},
        {128, {128, 128, 128}, {128, 96, 64}},
        {0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const FadeCase &c : cases) {
        SCOPED_TRACE(int(c.amount));
        gfx_setFade(c.amount);
        {
            GFX_FADED_FRAME shown;
            EXPECT_EQ(cellFore(3, 4), c.fore);
            EXPECT_EQ(cellBack(3, 4), c.back);
            EXPECT_EQ(cellChar(3, 4), '#');
        }
        EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{255, 255, 255}));
        EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{255, 192, 128}));
    }
    // The amount outlives the test, so full brightness is restored for whatever runs next.
    gfx_setFade(255);
}
