#!/usr/bin/python3
"""Draws the program's icon from the game's own font: the avatar under its health and mana bars,
beside a heap of gold, as the game screen shows them.

Run with Debian's python3 (python3-pil):  tools/make_icon.py [font.png] [output folder]
Writes orcvale-N.png for each size N; the larger sizes are the 32-pixel picture scaled up whole
pixels at a time, so every size stays sharp.
"""
import os
import sys

from PIL import Image

CELL_W, CELL_H = 12, 20
BASE = 32
SIZES = (16, 32, 64, 128, 256)
THIRD, TWO_THIRDS = 0.3333333432674408, 0.6666666865348816


def channel(v):
    return max(0, min(255, int(v)))


# The game's colour curves, by heat.
def blood(h):
    return (channel(256 * h + 128), channel(510 * (h - THIRD)), channel(255 * (h - TWO_THIRDS)))


def mana(h):
    return (channel(255 * (h - TWO_THIRDS)), channel(510 * (h - THIRD)), channel(256 * h + 128))


def gold(h):
    return (channel(256 * h + 128), channel(256 * h + 128), channel(255 * (h - THIRD)))


def glyph(font, code):
    x, y = code % 16 * CELL_W, code // 16 * CELL_H
    return font.crop((x, y, x + CELL_W, y + CELL_H))


def bar(icon, row, ratio, curve, left=3, right=29):
    length = right - left
    first = int(length - ratio * length)
    for i in range(first, length):
        colour = curve(1.5 * i / length) + (255,)
        for y in (row, row + 1):
            icon.putpixel((left + i, y), colour)


def heap(icon):
    # A pile of coins in the bottom left corner, each with a shade of its own.
    rows = ((29, 2, 10), (28, 2, 9), (27, 3, 8), (26, 4, 7), (25, 5, 6))
    n = 0
    for y, first, last in rows:
        for x in range(first, last + 1):
            n += 1
            shade = (n * 97 % 61) / 60.0
            icon.putpixel((x, y), gold(0.6 * shade - 0.1) + (255,))


def picture(font):
    icon = Image.new("RGBA", (BASE, BASE), (0, 0, 0, 0))
    for y in range(1, BASE - 1):
        for x in range(1, BASE - 1):
            icon.putpixel((x, y), (14, 10, 18, 255))
    # Rounded corners.
    for x, y in ((1, 1), (BASE - 2, 1), (1, BASE - 2), (BASE - 2, BASE - 2)):
        icon.putpixel((x, y), (0, 0, 0, 0))
    bar(icon, 3, 1.0, blood)
    bar(icon, 6, 0.6, mana)
    avatar = glyph(font, ord("@"))
    white = Image.new("RGBA", avatar.size, (255, 255, 255, 255))
    # Struck twice a pixel apart, so the thin glyph holds up at the smallest sizes.
    for dx in (0, 1):
        icon.paste(white, (12 + dx, 9), avatar)
    heap(icon)
    return icon


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    game = os.path.join(here, "..", "game")
    font_file = sys.argv[1] if len(sys.argv) > 1 else os.path.join(game, "font.png")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(game, "icons")
    font = Image.open(font_file).convert("RGBA")
    base = picture(font)
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        if size >= BASE:
            image = base.resize((size, size), Image.NEAREST)
        else:
            image = base.resize((size, size), Image.BOX)
        image.save(os.path.join(out, "orcvale-%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
