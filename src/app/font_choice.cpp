// Choosing the font: the sheets found beside the default one, and the largest that fits.
#include "app/font_choice.h"

#include "ui/gfxengine.h"

#include <algorithm>
#include <cstdio>

#include <dirent.h>

namespace
{

// A desktop panel and a window's title bar take about this much of the screen's height; the
// window's frame a little of its width.
const int RESERVED_H = 64;
const int RESERVED_W = 16;

// Accepts a name only if the whole of it matches. The %n is reached only after ".png" has matched,
// so "font_8x14.png" sets end to 13, where the string ends, while "font_8x14.txt" still converts
// two numbers but leaves end at 0 and is refused.
bool parseName(const char *name, CELL_SIZE &cell)
{
    int w = 0, h = 0, end = 0;
    if (std::sscanf(name, "font_%dx%d.png%n", &w, &h, &end) != 2 || name[end] != '\0')
        return false;
    if (w < 4 || h < 4 || w > 100 || h > 100)
        return false;
    cell = {w, h};
    return true;
}

} // namespace

std::vector<CELL_SIZE> font_shippedCells(const char *fontsDir)
{
    // Starting from the default keeps the list from being empty when the folder cannot be opened;
    // the search below drops a second 12x20.
    std::vector<CELL_SIZE> cells = {DEFAULT_CELL};
    if (DIR *dir = opendir(fontsDir)) {
        while (dirent *entry = readdir(dir)) {
            CELL_SIZE cell;
            if (parseName(entry->d_name, cell) &&
                std::find(cells.begin(), cells.end(), cell) == cells.end())
                cells.push_back(cell);
        }
        closedir(dir);
    }
    // readdir promises no order, and font_chooseCell takes the front cell as its fallback, so the
    // smallest must come first.
    std::sort(cells.begin(), cells.end(), [](const CELL_SIZE &a, const CELL_SIZE &b) {
        return a.h != b.h ? a.h < b.h : a.w < b.w;
    });
    return cells;
}

CELL_SIZE font_chooseCell(const std::vector<CELL_SIZE> &cells, int desktopW, int desktopH)
{
    if (cells.empty())
        return DEFAULT_CELL;
    CELL_SIZE best = cells.front();
    for (const CELL_SIZE &cell : cells) {
        bool fits = GFX_SCREEN_W * cell.w <= desktopW - RESERVED_W &&
                    GFX_SCREEN_H * cell.h <= desktopH - RESERVED_H;
        // Of two fitting cells of equal height the later, wider one wins. A 1920x1080 desktop
        // leaves 1904x1016, so 12x20 fits with 960x1000; 1280x1024 leaves only 960 rows, so it
        // does not.
        if (fits && cell.h >= best.h)
            best = cell;
    }
    return best;
}

std::string font_file(CELL_SIZE cell, const char *defaultFile, const char *fontsDir)
{
    if (cell == DEFAULT_CELL)
        return defaultFile;
    return std::string(fontsDir) + "/font_" + std::to_string(cell.w) + "x" +
           std::to_string(cell.h) + ".png";
}

std::string font_cellList(const std::vector<CELL_SIZE> &cells)
{
    std::string list;
    for (const CELL_SIZE &cell : cells) {
        if (!list.empty())
            list += ", ";
        list += std::to_string(cell.w) + "x" + std::to_string(cell.h);
    }
    return list;
}
