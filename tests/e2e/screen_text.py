"""Reads the characters of the game's console back from a screenshot, cell by cell, by matching
each cell's shape against the glyphs of the game's own font."""

import os
import struct
import subprocess
import tempfile
import zlib

import orcwin

CELL_W, CELL_H = 12, 20
COLUMNS, ROWS = 80, 50
PRINTABLE = range(32, 127)


def _png_rgba(path):
    """The pixels of an 8-bit RGBA PNG without interlacing, as rows of bytes."""
    with open(path, "rb") as png:
        data = png.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour == 6 and not interlace, "the font is not 8-bit RGBA"
    raw, stride, step = zlib.decompress(idat), width * 4, 4
    rows, prior = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = prior[i]
            c = prior[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prior = row
    return width, rows


def _font_masks(font_path):
    """One bit mask per printable character: the pixels its glyph covers."""
    _, rows = _png_rgba(font_path)
    masks = {}
    for code in PRINTABLE:
        left, top = (code % 16) * CELL_W, (code // 16) * CELL_H
        mask = 0
        for y in range(CELL_H):
            row = rows[top + y]
            for x in range(CELL_W):
                r, g, b, alpha = row[(left + x) * 4:(left + x) * 4 + 4]
                mask = (mask << 1) | (alpha > 127 and r + g + b > 381)
        masks[code] = mask
    return masks


def _cell_mask(pixels, width, cx, cy):
    """The cell's pixels that stand out from its commonest colour; 0 for a blank cell."""
    lum = []
    for y in range(CELL_H):
        at = ((cy * CELL_H + y) * width + cx * CELL_W) * 3
        for x in range(CELL_W):
            r, g, b = pixels[at + 3 * x:at + 3 * x + 3]
            lum.append(r * 3 + g * 6 + b)
    background = max(set(lum), key=lum.count)
    spread = max(abs(v - background) for v in lum)
    if spread < 200:
        return 0
    mask = 0
    for v in lum:
        mask = (mask << 1) | (abs(v - background) * 2 > spread)
    return mask


def window_pixels(game):
    """A screenshot of the window: its width, height and RGB bytes, row by row."""
    path = os.path.join(tempfile.gettempdir(), "orcvale-screen-%d.ppm" % os.getpid())
    subprocess.run(["import", "-display", game.x.display, "-window", game.window, "-depth", "8",
                    "ppm:" + path], env=game.env, capture_output=True, timeout=30, check=True)
    with open(path, "rb") as ppm:
        data = ppm.read()
    os.remove(path)
    # "P6", width, height and the largest value, then one white-space byte.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return int(fields[1]), int(fields[2]), data[at + 1:]


class ScreenReader:
    def __init__(self, font_path):
        self.masks = _font_masks(font_path)

    def read(self, game, rows=range(ROWS)):
        """The text of the window's rows, 80 characters each; unknown shapes read as '?'."""
        width, height, pixels = window_pixels(game)
        assert width == COLUMNS * CELL_W and height == ROWS * CELL_H, "window %dx%d" % (
            width, height)
        lines = {}
        for cy in rows:
            chars = []
            for cx in range(COLUMNS):
                mask = _cell_mask(pixels, width, cx, cy)
                if not mask:
                    chars.append(" ")
                    continue
                code = min(self.masks, key=lambda c: bin(self.masks[c] ^ mask).count("1"))
                # A lit cell with no shape of its own, such as a selected blank.
                chars.append(chr(code) if code != 32 else " ")
            lines[cy] = "".join(chars)
        return lines


def joined(lines):
    """The rows as one text, so that a wrapped message is found whole."""
    return " ".join(line.strip() for line in lines.values())


def wait_text(reader, game, text, rows, what, timeout=15):
    """Reads the rows until text is among them; fails showing what they held."""
    def probe():
        return text in joined(reader.read(game, rows))
    try:
        orcwin.wait_for(what, probe, timeout)
    except orcwin.Failure:
        shown = "\n".join(reader.read(game, rows).values())
        raise orcwin.Failure("%s: %r not on the screen:\n%s" % (what, text, shown))
