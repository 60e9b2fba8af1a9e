#!/usr/bin/python3
"""Renders the console font: a 16 x 16 tileset in CP437 order, white glyphs on alpha.

Run with Debian's python3 (python3-pil):  tools/make_font.py [output.png]
Letters and symbols come from DejaVu Sans Mono; box-drawing, block and shade cells are drawn
on the pixel grid so that neighbouring cells join without gaps.
"""
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
CELL_W, CELL_H = 12, 20
FONT_SIZE = 17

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


def fill(pixels, x0, y0, x1, y1, alpha=255):
    for y in range(max(y0, 0), min(y1, CELL_H)):
        for x in range(max(x0, 0), min(x1, CELL_W)):
            pixels[x, y] = (255, 255, 255, alpha)


def draw_box(pixels, up, down, left, right):
    cx, cy = CELL_W // 2 - 1, CELL_H // 2 - 1
    # A single line is 2 pixels thick; a double line is two such lines 2 pixels apart.
    offsets = {1: (0,), 2: (-2, 2)}
    vertical = max(up, down)
    horizontal = max(left, right)
    for weight, lo, hi in ((up, 0, None), (down, None, CELL_H)):
        if not weight:
            continue
        for d in offsets[weight]:
            # A double line stops at the outer edge of a crossing double line, a single one
            # runs to the centre.
            reach = 2 if horizontal == 2 and weight == 1 else 0
            if lo is not None:
                fill(pixels, cx + d, 0, cx + d + 2, cy + 2 + reach)
            else:
                fill(pixels, cx + d, cy - reach, cx + d + 2, CELL_H)
    for weight, toward_left in ((left, True), (right, False)):
        if not weight:
            continue
        for d in offsets[weight]:
            reach = 2 if vertical == 2 and weight == 1 else 0
            if toward_left:
                fill(pixels, 0, cy + d, cx + 2 + reach, cy + d + 2)
            else:
                fill(pixels, cx - reach, cy + d, CELL_W, cy + d + 2)


def draw_special(pixels, code):
    """Draws the cells that must fill the grid exactly; False for ordinary glyphs."""
    if code in BOX:
        draw_box(pixels, *BOX[code])
    elif code in (0xB0, 0xB1, 0xB2):
        density = {0xB0: 4, 0xB1: 2, 0xB2: 4}[code]
        for y in range(CELL_H):
            for x in range(CELL_W):
                on = (x + 2 * y) % density == 0 if code == 0xB0 else (x + y) % 2 == 0
                if code == 0xB2:
                    on = (x + 2 * y) % density != 0
                if on:
                    pixels[x, y] = (255, 255, 255, 255)
    elif code == 0xDB:
        fill(pixels, 0, 0, CELL_W, CELL_H)
    elif code == 0xDC:
        fill(pixels, 0, CELL_H // 2, CELL_W, CELL_H)
    elif code == 0xDD:
        fill(pixels, 0, 0, CELL_W // 2, CELL_H)
    elif code == 0xDE:
        fill(pixels, CELL_W // 2, 0, CELL_W, CELL_H)
    elif code == 0xDF:
        fill(pixels, 0, 0, CELL_W, CELL_H // 2)
    else:
        return False
    return True


def render_glyph(font, char):
    cell = Image.new("L", (CELL_W, CELL_H), 0)
    draw = ImageDraw.Draw(cell)
    left, top, right, bottom = font.getbbox(char)
    ascent, descent = font.getmetrics()
    # Whole pixels only: a half-pixel offset smears every horizontal stroke over two rows, and
    # the top row of a cap-height bar falls outside the cell.
    x = (CELL_W - round(font.getlength(char))) // 2
    y = (CELL_H - (ascent + descent)) // 2
    # Tall glyphs (brackets, the pictures of the low bytes) are pulled back inside the cell.
    if y + top < 0:
        y = -top
    if y + bottom > CELL_H:
        y = CELL_H - bottom
    if x + left < 0:
        x = -left
    draw.text((x, y), char, fill=255, font=font)
    return cell


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "game/font.png"
    font = ImageFont.truetype(FONT_FILE, FONT_SIZE)
    sheet = Image.new("RGBA", (16 * CELL_W, 16 * CELL_H), (255, 255, 255, 0))
    for code in range(256):
        cell = Image.new("RGBA", (CELL_W, CELL_H), (255, 255, 255, 0))
        pixels = cell.load()
        if not draw_special(pixels, code) and code not in (0, 32, 255):
            alpha = render_glyph(font, cp437_char(code))
            cell.putalpha(alpha)
        sheet.paste(cell, ((code % 16) * CELL_W, (code // 16) * CELL_H))
    sheet.save(output, optimize=True)


if __name__ == "__main__":
    main()
