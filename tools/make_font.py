#!/usr/bin/python3
"""Renders the console font at several cell sizes: 16 x 16 tilesets in CP437 order, white
glyphs on alpha.

Run with Debian's python3 (python3-pil):  tools/make_font.py [game folder]
Writes font.png (12 x 20 cells, the size the program falls back on) and fonts/font_WxH.png for
every other size. Letters and symbols come from DejaVu Sans Mono; box-drawing, block and shade
cells are drawn on the pixel grid so that neighbouring cells join without gaps.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
DEFAULT_CELL = (12, 20)
CELLS = [(8, 14), (10, 16), (12, 20), (16, 26), (20, 34), (24, 40)]

# CP437 bytes 1-31 and 127 show pictures, not control characters.
LOW_GLYPHS = (" \u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a"
              "\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192"
              "\u2190\u221f\u2194\u25b2\u25bc")


def cp437_char(code):
    if code < 32:
        return LOW_GLYPHS[code]
    if code == 127:
        return "\u2302"
    return bytes([code]).decode("cp437")


# Box-drawing cells as the weight of the line towards (up, down, left, right): 0 none,
# 1 single, 2 double.
BOX = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}


class Cell:
    """One cell of the sheet being drawn, w x h pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        self.pixels = self.image.load()
        # A single line is 2 pixels thick at 12 x 20 and grows with the cell.
        self.line = max(1, round(w / 6))

    def fill(self, x0, y0, x1, y1):
        for y in range(max(y0, 0), min(y1, self.h)):
            for x in range(max(x0, 0), min(x1, self.w)):
                self.pixels[x, y] = (255, 255, 255, 255)

    def draw_box(self, up, down, left, right):
        t = self.line
        cx, cy = self.w // 2 - t // 2, self.h // 2 - t // 2
        # A double line is two single ones, a line's width apart.
        offsets = {1: (0,), 2: (-t, t)}
        vertical = max(up, down)
        horizontal = max(left, right)
        for weight, toward_top in ((up, True), (down, False)):
            if not weight:
                continue
            for d in offsets[weight]:
                # A single line stops at the outer edge of a crossing double line, and at the
                # centre otherwise.
                reach = t if horizontal == 2 and weight == 1 else 0
                if toward_top:
                    self.fill(cx + d, 0, cx + d + t, cy + t + reach)
                else:
                    self.fill(cx + d, cy - reach, cx + d + t, self.h)
        for weight, toward_left in ((left, True), (right, False)):
            if not weight:
                continue
            for d in offsets[weight]:
                reach = t if vertical == 2 and weight == 1 else 0
                if toward_left:
                    self.fill(0, cy + d, cx + t + reach, cy + d + t)
                else:
                    self.fill(cx - reach, cy + d, self.w, cy + d + t)

    def draw_special(self, code):
        """Draws the cells that must fill the grid exactly; False for ordinary glyphs."""
        w, h = self.w, self.h
        if code in BOX:
            self.draw_box(*BOX[code])
        elif code in (0xB0, 0xB1, 0xB2):
            for y in range(h):
                for x in range(w):
                    if code == 0xB0:
                        on = (x + 2 * y) % 4 == 0
                    elif code == 0xB1:
                        on = (x + y) % 2 == 0
                    else:
                        on = (x + 2 * y) % 4 != 0
                    if on:
                        self.pixels[x, y] = (255, 255, 255, 255)
        elif code == 0xDB:
            self.fill(0, 0, w, h)
        elif code == 0xDC:
            self.fill(0, h // 2, w, h)
        elif code == 0xDD:
            self.fill(0, 0, w // 2, h)
        elif code == 0xDE:
            self.fill(w // 2, 0, w, h)
        elif code == 0xDF:
            self.fill(0, 0, w, h // 2)
        else:
            return False
        return True

    def draw_glyph(self, font, char):
        alpha = Image.new("L", (self.w, self.h), 0)
        draw = ImageDraw.Draw(alpha)
        left, top, right, bottom = font.getbbox(char)
        ascent, descent = font.getmetrics()
        # Whole pixels only: a half-pixel offset smears every horizontal stroke over two rows,
        # and the top row of a cap-height bar falls outside the cell.
        x = (self.w - round(font.getlength(char))) // 2
        y = (self.h - (ascent + descent)) // 2
        # Tall glyphs (brackets, the pictures of the low bytes) are pulled back inside the cell.
        if y + top < 0:
            y = -top
        if y + bottom > self.h:
            y = self.h - bottom
        if x + left < 0:
            x = -left
        draw.text((x, y), char, fill=255, font=font)
        self.image.putalpha(alpha)


def font_for(w, h):
    """The largest size whose advance leaves a column free and whose line overlaps the cell by
    at most one pixel: 17 at 12 x 20."""
    size = 6
    while True:
        font = ImageFont.truetype(FONT_FILE, size + 1)
        ascent, descent = font.getmetrics()
        if round(font.getlength("M")) > w - 1 or ascent + descent > h + 1:
            return ImageFont.truetype(FONT_FILE, size)
        size += 1


def render(w, h):
    font = font_for(w, h)
    sheet = Image.new("RGBA", (16 * w, 16 * h), (255, 255, 255, 0))
    for code in range(256):
        cell = Cell(w, h)
        if not cell.draw_special(code) and code not in (0, 32, 255):
            cell.draw_glyph(font, cp437_char(code))
        sheet.paste(cell.image, ((code % 16) * w, (code // 16) * h))
    return sheet


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "game"
    os.makedirs(os.path.join(game, "fonts"), exist_ok=True)
    for w, h in CELLS:
        if (w, h) == DEFAULT_CELL:
            path = os.path.join(game, "font.png")
        else:
            path = os.path.join(game, "fonts", f"font_{w}x{h}.png")
        render(w, h).save(path, optimize=True)


if __name__ == "__main__":
    main()
