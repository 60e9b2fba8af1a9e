// Cell output on the real root console: attributes, pulsing, clipping and the fade from white.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include "fixtures/console_fixture.h"
#include "ui/gfxengine.h"

namespace
{

// Writes cells through the gfx_ calls on the real root console and reads them straight back with
// cellChar, cellFore and cellBack. Before each fixture test the console is opened and filled with
// '.', so an untouched cell is known to be a white dot on black. The pulse factor glbPulseVal is a
// global that scales the colours being written, so it is put back to 1 both before and after each
// test. One test goes further and compares the whole frame, byte for byte, with a second console
// written by the library's own setters. The last test uses no fixture, because it is about a
// console that fails to open.
class GfxCells : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        test_openConsole();
        fillConsole('.');
        glbPulseVal = 1.0f;
    }
    void TearDown() override { glbPulseVal = 1.0f; }
};

// All steps work on the same cell and build on each other: each call changes one part, and the
// checks after it look for what earlier calls left there. Reordering the steps changes the
// expected values.
TEST_F(GfxCells, PrintFormsChangeOnlyTheirOwnParts)
{
    gfx_printchar(3, 4, '#', ATTR_WHITE_ON_PEACH);
    EXPECT_EQ(cellChar(3, 4), '#');
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{255, 192, 128}));
    EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{255, 255, 255}));

    // Without an attribute only the glyph changes, so the peach background from the first call
    // must survive.
    gfx_printchar(3, 4, 'x');
    EXPECT_EQ(cellChar(3, 4), 'x');
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{255, 192, 128}));

    gfx_printattrfore(3, 4, ATTR_RED);
    EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{255, 32, 32}));
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{255, 192, 128}));

    // The attribute's own foreground is black, yet the cell must keep the red set just before:
    // only the background half of the attribute is used.
    gfx_printattrback(3, 4, ATTR_BLACK_ON_SKY);
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{64, 196, 255}));
    EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{255, 32, 32}));

    gfx_printattr(3, 4, ATTR_GREY_ON_DARKGREEN);
    EXPECT_EQ(cellChar(3, 4), 'x');
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{16, 96, 16}));
    EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{192, 192, 192}));

    gfx_printattrback(3, 4, ATTR_NORMAL);
    // This form is given no background colour; the cell must end up black behind the glyph.
    gfx_printchar(3, 4, '@', 10, 20, 30);
    EXPECT_EQ(cellChar(3, 4), '@');
    EXPECT_EQ(cellBack(3, 4), (CELLCOLOUR{0, 0, 0}));
    EXPECT_EQ(cellFore(3, 4), (CELLCOLOUR{10, 20, 30}));
}

TEST_F(GfxCells, OutsideTheConsoleNothingChanges)
{
    // The console is 80 by 50, so valid columns are 0 to 79 and valid rows 0 to 49. The spots lie
    // one step beyond each edge, and two are beyond or beside the bottom corners.
    const int spots[][2] = {{-1, 0}, {80, 0}, {0, -1}, {0, 50}, {80, 49}, {-1, 49}};
    for (const auto &s : spots) {
        gfx_printchar(s[0], s[1], '#', ATTR_BLACK_ON_RED);
        gfx_printattr(s[0], s[1], ATTR_BLACK_ON_RED);
        gfx_printattrfore(s[0], s[1], ATTR_BLACK_ON_RED);
        gfx_printattrback(s[0], s[1], ATTR_BLACK_ON_RED);
        gfx_printchar(s[0], s[1], '#', 1, 2, 3);
        // At 0 a fade turns both colours white, so a write that slipped through would show on the
        // black background.
        gfx_fadefromwhite(s[0], s[1], 0.0f);
    }
    // A column past the right edge must not wrap into the next row.
    for (int y = 0; y < 50; y += 49) {
        // With y taking 0 and 49, this visits the four corner cells, the nearest neighbours of the
        // spots above.
        for (int x : {0, 79}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(cellChar(x, y), '.');
            EXPECT_EQ(cellBack(x, y), (CELLCOLOUR{0, 0, 0}));
            EXPECT_EQ(cellFore(x, y), (CELLCOLOUR{255, 255, 255}));
        }
    }
    // In a row-by-row layout (80, 0) has index 0 * 80 + 80 = 80, which is also the index of (0,
    // 1). This is the cell a missing column check would hit.
    EXPECT_EQ(cellChar(0, 1), '.');
}

// The cell writers bypass the library's setters: every byte of a cell, the alpha bytes too,
// must come out as the setters leave it, from whatever the cell held.
TEST_F(GfxCells, WritersLeaveEveryByteAsTheLibrarySettersDo)
{
    using GFX = void (*)(int x, int y, ATTR_NAMES attr);
    using LIB = void (*)(TCOD_Console *con, int x, int y, TCOD_color_t fg, TCOD_color_t bg);
    // Pairs a gfx_ writer with the setter calls that must give the same bytes. Both are plain
    // function pointers, so the lambdas in the table can't capture anything; whatever they need
    // comes in as parameters.
    struct Case {
        const char *name;
        GFX gfx;
        LIB lib;
    };
    const Case cases[] = {
        {"character in a colour", [](int x, int y, ATTR_NAMES a) { gfx_printchar(x, y, 'g', a); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t fg, TCOD_color_t bg) {
             // TCOD_BKGND_SET replaces the background outright instead of blending it with the old
             // one, so the result doesn't depend on the colour that was there.
             TCOD_console_set_char_background(con, x, y, bg, TCOD_BKGND_SET);
             TCOD_console_set_char_foreground(con, x, y, fg);
             TCOD_console_set_char(con, x, y, 'g');
         }},
        {"character alone", [](int x, int y, ATTR_NAMES) { gfx_printchar(x, y, 0xfe); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t, TCOD_color_t) {
             // 0xfe lies above the ASCII range, so a character code that got sign-extended on its
             // way into the cell would differ here.
             TCOD_console_set_char(con, x, y, 0xfe);
         }},
        {"character in red, green, blue",
         [](int x, int y, ATTR_NAMES) { gfx_printchar(x, y, '#', 9, 99, 199); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t, TCOD_color_t) {
             // The form taking red, green and blue for the glyph also sets the background, to
             // black; leaving this call out would keep the old background bytes and the comparison
             // would fail.
             TCOD_console_set_char_background(con, x, y, TCOD_color_t{0, 0, 0}, TCOD_BKGND_SET);
             TCOD_console_set_char_foreground(con, x, y, TCOD_color_t{9, 99, 199});
             TCOD_console_set_char(con, x, y, '#');
         }},
        {"colour", [](int x, int y, ATTR_NAMES a) { gfx_printattr(x, y, a); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t fg, TCOD_color_t bg) {
             TCOD_console_set_char_background(con, x, y, bg, TCOD_BKGND_SET);
             TCOD_console_set_char_foreground(con, x, y, fg);
         }},
        {"foreground", [](int x, int y, ATTR_NAMES a) { gfx_printattrfore(x, y, a); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t fg, TCOD_color_t) {
             TCOD_console_set_char_foreground(con, x, y, fg);
         }},
        {"background", [](int x, int y, ATTR_NAMES a) { gfx_printattrback(x, y, a); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t, TCOD_color_t bg) {
             TCOD_console_set_char_background(con, x, y, bg, TCOD_BKGND_SET);
         }},
        {"background in red, green, blue",
         [](int x, int y, ATTR_NAMES) { gfx_printback(x, y, 250, 5, 50); },
         [](TCOD_Console *con, int x, int y, TCOD_color_t, TCOD_color_t) {
             TCOD_console_set_char_background(con, x, y, TCOD_color_t{250, 5, 50},
                                              TCOD_BKGND_SET);
         }},
    };
    TCOD_Console *frame = gfx_frameConsole();
    ASSERT_NE(frame, nullptr);
    // Same width and height as the frame, so both tile arrays have the same length and layout and
    // can be copied and compared as one block.
    TCOD_Console *reference = TCOD_console_new(frame->w, frame->h);
    ASSERT_NE(reference, nullptr);
    const size_t bytes = sizeof(TCOD_ConsoleTile) * size_t(frame->w * frame->h);
    // Other tests blit the frame, which blends by the alpha bytes: they get it back as it was.
    TCOD_Console *was = TCOD_console_new(frame->w, frame->h);
    ASSERT_NE(was, nullptr);
    memcpy(was->tiles, frame->tiles, bytes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes unlike anything the setters write, a different alpha in every cell.
        for (size_t i = 0; i < bytes; i++)
            reinterpret_cast<uint8_t *>(frame->tiles)[i] = uint8_t(i * 37 + 11);
        // Both consoles start from identical bytes. A byte that neither side writes therefore
        // stays equal, and one that only one side writes shows up as a difference.
        memcpy(reference->tiles, frame->tiles, bytes);
        // Each attribute gets a cell of its own, filled row by row: on a frame 80 wide, attribute
        // 85 would go to x = 5, y = 1.
        for (int attr = 0; attr < NUM_ATTRS; attr++) {
            const ATTR_DEF &def = glb_attrdefs[attr];
            int x = attr % frame->w, y = attr / frame->w;
            c.gfx(x, y, ATTR_NAMES(attr));
            // The setters get the plain colours from the attribute table. That matches for pulsing
            // attributes too, because SetUp left the pulse factor at 1.
            c.lib(reference, x, y, TCOD_color_t{def.fg[0], def.fg[1], def.fg[2]},
                  TCOD_color_t{def.bg[0], def.bg[1], def.bg[2]});
        }
        // Comparing the whole frame also catches a writer that touches a neighbouring cell. As an
        // EXPECT it lets the loop go on after a mismatch, so the frame is still restored below.
        EXPECT_EQ(memcmp(frame->tiles, reference->tiles, bytes), 0);
    }
    memcpy(frame->tiles, was->tiles, bytes);
    TCOD_console_delete(was);
    TCOD_console_delete(reference);
}

TEST_F(GfxCells, PulseScalesTheForegroundOnlyOfPulsingColours)
{
    struct Case {
        const char *name;
        float pulse;
        ATTR_NAMES attr;
        CELLCOLOUR fore, back;
    };
    // The unscaled fire colour is 192, 128, 64. At 1.5 that is 288, 192, 96, with the red cut to
    // 255; at 0.999 it is about 191.8, 127.9, 63.9, and dropping the fractions gives 191, 127, 63.
    // Rounding to nearest would give the unscaled colour back and fail the case.
    const Case cases[] = {
        {"fire at 1.5 clamps the red", 1.5f, ATTR_PULSE_FIRE, {255, 192, 96}, {0, 0, 0}},
        {"orange at 1.5", 1.5f, ATTR_PULSE_ORANGE, {192, 144, 48}, {0, 0, 0}},
        {"truncated toward zero", 0.999f, ATTR_PULSE_FIRE, {191, 127, 63}, {0, 0, 0}},
        {"a factor below zero clamps to black", -0.5f, ATTR_PULSE_BLUE, {0, 0, 0}, {0, 0, 0}},
        {"not a pulsing colour", 1.5f, ATTR_GOLD, {204, 153, 0}, {0, 0, 0}},
        {"the background never pulses", 1.5f, ATTR_BLACK_ON_SKY, {0, 0, 0}, {64, 196, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The factor has to be set before the writes, since the scaled colour is what is read back
        // from the cell.
        glbPulseVal = c.pulse;
        gfx_printchar(10, 10, '*', c.attr);
        EXPECT_EQ(cellFore(10, 10), c.fore);
        EXPECT_EQ(cellBack(10, 10), c.back);
        // The other two attribute writers must scale in the same way. They get cells of their own,
        // so a correct colour left by the first writer can't hide a wrong one.
        gfx_printattr(11, 10, c.attr);
        EXPECT_EQ(cellFore(11, 10), c.fore);
        gfx_printattrfore(12, 10, c.attr);
        EXPECT_EQ(cellFore(12, 10), c.fore);
    }
}

TEST_F(GfxCells, FadeFromWhiteGoesOverGreyToTheColours)
{
    // Foreground 255, 32, 32 (grey 106) on 64, 196, 255 (grey 171).
    struct Case {
        float t;
        CELLCOLOUR fore, back;
    };
    // The greys match the channel average without its fraction: (255 + 32 + 32) / 3 gives 106. The
    // first half goes from white to grey, the second from grey to the colour. At 0.25 the
    // foreground is halfway from 255 to 106, 180.5, which rounds up to 181; at 0.75 its green is
    // halfway from 106 to 32, which is 69.
    const Case cases[] = {
        {0.0f, {255, 255, 255}, {255, 255, 255}}, {0.25f, {181, 181, 181}, {213, 213, 213}},
        {0.5f, {106, 106, 106}, {171, 171, 171}}, {0.75f, {181, 69, 69}, {118, 184, 213}},
        {1.0f, {255, 32, 32}, {64, 196, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        // The fade overwrites the cell's colours, so the cell is drawn afresh for each case;
        // otherwise a case would start from the previous case's faded result.
        gfx_printchar(20, 20, 'o', ATTR_RED);
        gfx_printattrback(20, 20, ATTR_BLACK_ON_SKY);
        gfx_fadefromwhite(20, 20, c.t);
        EXPECT_EQ(cellFore(20, 20), c.fore);
        EXPECT_EQ(cellBack(20, 20), c.back);
        EXPECT_EQ(cellChar(20, 20), 'o');
    }
}

TEST(GfxConsole, AMissingFontIsNamedAndRefused)
{
    // Capturing must start before the call, and GetCapturedStderr ends it, so later output goes to
    // stderr again.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gfx_openConsole("no font", false, "/nonexistent/orcvale-font.png"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"/nonexistent/orcvale-font.png\""), std::string::npos) << err;
    // Exactly one newline means the failure is reported in a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
