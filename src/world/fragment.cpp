// Reading and checking fragment files.
#include "world/fragment.h"

#include "core/checked_file.h"
#include "core/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Longer lines are cut to this length, so the last column a kept line can have is 498; parse()
// also starts its search for the left edge from here, above every such column.
constexpr int MAX_LINE = 499;

// Each message handed in ends with a space, so the path can follow it directly.
[[noreturn]] void badFragment(const char *message, const char *path)
{
    std::fprintf(stderr, "%s%s\n", message, path);
    std::exit(-1);
}

// The lines, each cut at its first carriage return or line feed; empty ones dropped.
std::vector<std::string> readKeptLines(std::istream &in)
{
    std::vector<std::string> lines;
    std::string line;
    while (in && std::getline(in, line)) {
        if (line.size() > size_t(MAX_LINE))
            line.resize(MAX_LINE);
        size_t cut = line.find_first_of("\r\n");
        if (cut != std::string::npos)
            line.resize(cut);
        // A line without characters vanishes and the rows around it close up, while a line of
        // spaces stays and counts as a row.
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}
} // namespace

FRAGMENT::FRAGMENT(const char *path)
{
    myName.strcpy(path);
    std::string text;
    CHECKED_READ read = file_readChecked(path, FRAGMENT_MAX_BYTES, text);
    if (!read)
        badFragment(("Cannot read the map fragment (" + read.why + ") ").c_str(), path);
    std::istringstream in(text);
    std::vector<std::string> lines = readKeptLines(in);
    if (const char *fault = parse(lines))
        badFragment(fault, path);
}

std::unique_ptr<FRAGMENT> FRAGMENT::fromText(const std::string &text, const char *name,
                                             const char **why)
{
    // The default constructor is private, which std::make_unique could not reach.
    std::unique_ptr<FRAGMENT> fragment(new FRAGMENT);
    fragment->myName.strcpy(name);
    std::istringstream in(text);
    const char *fault = fragment->parse(readKeptLines(in));
    // The faults are string literals, so the message outlives the fragment dropped below.
    if (why)
        *why = fault;
    if (fault)
        fragment.reset();
    return fragment;
}

const char *FRAGMENT::parse(const std::vector<std::string> &lines)
{
    if (lines.empty())
        return "Empty map fragment ";

    int first = -1, last = -1;
    for (int i = 0; i < int(lines.size()); i++) {
        if (text_hasnonws(lines[i].c_str())) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return "Blank map fragment ";

    int left = MAX_LINE, right = 0;
    for (int i = first; i <= last; i++) {
        left = std::min(left, text_firstnonws(lines[i].c_str()));
        right = std::max(right, text_lastnonws(lines[i].c_str()));
    }
    // The copy below reads every row up to column right, so a row whose trailing spaces were
    // trimmed short of it is refused rather than read past its end.
    for (int i = first; i <= last; i++)
        if (int(lines[i].size()) < right + 1)
            return "Short line in fragment ";

    // The drawing gets a border of blanks one square wide: with left 2 and right 6, five columns
    // are drawn, the width is 7 and column 2 lands at x = 1.
    myWidth = right - left + 3;
    myHeight = last - first + 3;
    myData.reset(new uint8_t[size_t(myWidth) * size_t(myHeight)]);
    std::memset(myData.get(), ' ', size_t(myWidth) * size_t(myHeight));
    for (int r = first; r <= last; r++)
        for (int c = left; c <= right; c++)
            myData[(c - left + 1) + (r - first + 1) * myWidth] = uint8_t(lines[r][c]);
    return nullptr;
}

// The mirrors use the fragment's own width and height, so they must come before the swap. In a 7
// by 5 grid, orientation 5 takes (1, 2) to (5, 2) and then to (2, 5).
void FRAGMENT::swizzlePos(int &x, int &y, int orientation) const
{
    if (orientation & 1)
        x = myWidth - 1 - x;
    if (orientation & 2)
        y = myHeight - 1 - y;
    if (orientation & 4)
        std::swap(x, y);
}
