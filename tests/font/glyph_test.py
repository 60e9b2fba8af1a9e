#!/usr/bin/python3
"""Checks every console font sheet given: each printable glyph keeps the strokes it should.

A glyph drawn half a pixel off loses its top row and smears its bars over two rows; a clipped
one loses its descender. Usage: glyph_test.py SHEET.png...
"""
import sys

from PIL import Image

BAR = 0.5
# Glyphs whose top, or bottom, ink row is a bar across most of their width.
TOP_BARS = "TEFZ57[]"
BOTTOM_BARS = "ELZ2_[]"
DESCENDERS = "gjpqy"
CAPS = "TEFPOHB7"


class Cell:
    def __init__(self, sheet, code):
        self.w, self.h = sheet.width // 16, sheet.height // 16
        x0, y0 = (code % 16) * self.w, (code // 16) * self.h
        alpha = sheet.getchannel("A")
        self.a = [[alpha.getpixel((x0 + x, y0 + y)) for x in range(self.w)] for y in range(self.h)]
        self.rows = [y for y in range(self.h) if any(self.a[y])]

    def top(self):
        return self.rows[0]

    def bottom(self):
        return self.rows[-1]

    def bar_strength(self, y):
        """How nearly the row is solid across the glyph's width: 1 for a full bar, about a
        half for a bar smeared over two rows."""
        return sum(self.a[y]) / (255 * self.ink_width())

    def ink_width(self):
        return sum(1 for x in range(self.w) if self.column_ink(x))

    def column_ink(self, x):
        return any(self.a[y][x] for y in range(self.h))


def check(path):
    sheet = Image.open(path).convert("RGBA")
    faults = []
    if sheet.width % 16 or sheet.height % 16:
        return [f"{path}: {sheet.size} is not a 16 x 16 grid"]
    cells = {code: Cell(sheet, code) for code in range(256)}
    for code in range(33, 127):
        if not cells[code].rows:
            faults.append(f"{chr(code)!r} has no ink")
    if faults:
        return [f"{path}: {f}" for f in faults]

    def c(ch):
        return cells[ord(ch)]

    w = c("x").w
    for ch in TOP_BARS:
        if c(ch).bar_strength(c(ch).top()) < BAR:
            faults.append(f"{ch!r} lost its top bar")
    for ch in BOTTOM_BARS:
        if c(ch).bar_strength(c(ch).bottom()) < BAR:
            faults.append(f"{ch!r} lost its bottom bar")
    for ch in DESCENDERS:
        if c(ch).bottom() < c("x").bottom() + 2:
            faults.append(f"{ch!r} lost its descender")
    for ch in CAPS:
        if c(ch).top() > c("x").top() - 2 or c(ch).top() != c("H").top():
            faults.append(f"{ch!r} does not reach the height of capitals")
    # Box and block cells must reach the sides their lines lead to, so neighbours join.
    h = c("x").h
    joins = {0xC4: "lr", 0xB3: "tb", 0xC5: "lrtb", 0xCD: "lr", 0xBA: "tb", 0xDB: "lrtb"}
    for code, sides in joins.items():
        cell = cells[code]
        reach = {"l": cell.column_ink(0), "r": cell.column_ink(w - 1),
                 "t": any(cell.a[0]), "b": any(cell.a[h - 1])}
        for side in sides:
            if not reach[side]:
                faults.append(f"cell {code:#x} stops short of side {side}")
    return [f"{path}: {f}" for f in faults]


def main():
    faults = []
    for path in sys.argv[1:]:
        faults += check(path)
    for fault in faults:
        print(fault)
    print(f"glyph check: {len(sys.argv) - 1} sheets, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
