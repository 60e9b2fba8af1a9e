// The console font: the cell size the window is opened with, and the file that holds it.
#pragma once

#include <string>
#include <vector>

struct CELL_SIZE {
    int w = 0;
    int h = 0;
    bool operator==(const CELL_SIZE &o) const { return w == o.w && h == o.h; }
};

// The size of ../font.png, which is there whatever else is.
constexpr CELL_SIZE DEFAULT_CELL = {12, 20};

// The sizes shipped, smallest first: the default, and every fontsDir/font_WxH.png.
std::vector<CELL_SIZE> font_shippedCells(const char *fontsDir);
// The largest cell whose 80 x 50 window fits the desktop with room left for a panel and a
// title bar; the smallest when none does.
CELL_SIZE font_chooseCell(const std::vector<CELL_SIZE> &cells, int desktopW, int desktopH);
// The file of a shipped size.
std::string font_file(CELL_SIZE cell, const char *defaultFile, const char *fontsDir);
// "8x14, 10x16, ..." for messages.
std::string font_cellList(const std::vector<CELL_SIZE> &cells);
