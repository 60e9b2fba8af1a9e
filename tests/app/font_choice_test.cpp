// The font's cell size: the sheets found, and the largest whose window fits the desktop.
#include "app/font_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Listed from smallest to largest. The window is 50 cells high, so a cell 20 pixels high needs
// 1000 pixels of desktop.
const std::vector<CELL_SIZE> SHIPPED = {{8, 14}, {10, 16}, {12, 20}, {16, 26}, {20, 34}, {24, 40}};

TEST(FontChoice, TheLargestCellWhoseWindowFitsTheDesktop)
{
    struct DesktopCase {
        int w, h;
        CELL_SIZE want;
    };
    // With 60 pixels set aside, a 1080-pixel desktop leaves 1020: height 20 needs 1000 and fits,
    // height 26 needs 1300 and does not. At 800x600 even 14 is too tall (700 against 540), and the
    // smallest cell is still returned.
    const DesktopCase cases[] = {
        {1024, 768, {8, 14}},   {1366, 768, {8, 14}},   {1280, 1024, {10, 16}},
        {1920, 1080, {12, 20}}, {2560, 1440, {16, 26}}, {3840, 2160, {24, 40}},
        {800, 600, {8, 14}},
    };
    for (const DesktopCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CELL_SIZE got = font_chooseCell(SHIPPED, c.w, c.h);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        // The window fits whenever any does, panel and title bar aside.
        if (c.h >= 768) {
            EXPECT_LE(50 * got.h, c.h - 60);
        }
    }
    // A lone size is returned even when it does not fit: 50 rows of 20 pixels exceed the 708
    // available.
    EXPECT_EQ(font_chooseCell({DEFAULT_CELL}, 1024, 768), DEFAULT_CELL);
}

TEST(FontChoice, ShippedSheetsAreFoundByNameBesideTheDefault)
{
    char pattern[] = "/tmp/orcfontsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    // Created out of order, with a missing height, a trailing suffix and an unrelated name, to
    // show that the result is sorted and malformed names are skipped.
    const char *names[] = {"font_16x26.png", "font_8x14.png",      "font_12x20.png",
                           "font_9x.png",    "font_10x16.png.bak", "notes.txt"};
    for (const char *name : names)
        std::fclose(std::fopen((dir + "/" + name).c_str(), "w"));

    std::vector<CELL_SIZE> cells = font_shippedCells(dir.c_str());
    EXPECT_EQ(font_cellList(cells), "8x14, 12x20, 16x26");
    EXPECT_EQ(font_file({16, 26}, "../font.png", dir.c_str()), dir + "/font_16x26.png");
    // The default size keeps the path passed in, although the folder holds a 12x20 sheet too.
    EXPECT_EQ(font_file(DEFAULT_CELL, "../font.png", dir.c_str()), "../font.png");
    EXPECT_EQ(font_cellList(font_shippedCells("/nonexistent")), "12x20");
    std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
