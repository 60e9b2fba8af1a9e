// The real root console for interface tests, opened once per test process, and cell readers.
#pragma once

#include <cstdint>
#include <string>

#include <SDL2/SDL.h>

struct CELLCOLOUR {
    uint8_t r, g, b;
    bool operator==(const CELLCOLOUR &o) const { return r == o.r && g == o.g && b == o.b; }
};

// Opens the window (under SDL_VIDEODRIVER=dummy) the first time; later calls do nothing.
void test_openConsole();

int cellChar(int x, int y);
CELLCOLOUR cellFore(int x, int y);
CELLCOLOUR cellBack(int x, int y);
// Sets every cell to c in white on black.
void fillConsole(int c);
// The characters of a row of cells, from x for n cells.
std::string cellText(int x, int y, int n);

// Queues a key press as SDL2 delivers it: the key, then the text it types (when not null),
// then the release.
void pushKey(SDL_Keycode key, SDL_Scancode scan, const char *text, uint16_t mod = 0);

std::ostream &operator<<(std::ostream &os, const CELLCOLOUR &c);
