// FRAGMENT: a hand-drawn room template read from a fragment file, and the building of rooms from
// it.
#pragma once

#include "core/buf.h"
#include "defs/glbdef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MAP;
class ROOM;

// The largest fragment file read; the largest shipped, the village, is under 2 kB.
constexpr size_t FRAGMENT_MAX_BYTES = 64 * 1024;

class FRAGMENT
{
  public:
    // Reads and checks the file; a bad file, or one refused (not a regular file, too large,
    // unreadable), ends the program with status -1.
    explicit FRAGMENT(const char *path);
    // The same from the file's text; null, with why naming the fault, for a bad one.
    static std::unique_ptr<FRAGMENT> fromText(const std::string &text, const char *name,
                                              const char **why = nullptr);

    FRAGMENT(const FRAGMENT &) = delete;
    FRAGMENT &operator=(const FRAGMENT &) = delete;

    int getWidth() const { return myWidth; }
    int getHeight() const { return myHeight; }
    // The map character at (x, y) of the bordered grid.
    char charAt(int x, int y) const { return char(myData[x + y * myWidth]); }
    const char *name() const { return myName.buffer(); }

    // Builds one room of type in an orientation drawn for it, appends it to map and returns it.
    ROOM *buildRoom(MAP *map, ROOMTYPE_NAMES type) const;
    // The same in a given orientation 0..6: bit 0 mirrors x, bit 1 mirrors y, bit 2 swaps the axes.
    ROOM *buildRoom(MAP *map, ROOMTYPE_NAMES type, int orientation) const;
    // Where fragment square (x, y) lands in a room built with the orientation.
    void swizzlePos(int &x, int &y, int orientation) const;
    // Whether building names each unknown map character on standard error (it does unless told
    // otherwise); a fuzzer feeding them by the thousand turns it off.
    static void setUnknownCharReports(bool report);

  private:
    FRAGMENT() = default;
    // The fault's message, or null when the lines make a fragment.
    const char *parse(const std::vector<std::string> &lines);

    int myWidth = 0;
    int myHeight = 0;
    std::unique_ptr<uint8_t[]> myData;
    BUF myName;
};
