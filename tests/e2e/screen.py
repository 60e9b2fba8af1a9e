"""Reads the console's cells back from a screenshot of the window: glyph shapes and colours."""

import subprocess

COLUMNS, ROWS = 80, 50
# The world view, and the cell the avatar is always drawn in.
VIEW_COLUMNS, VIEW_ROWS = 80, 40
CENTRE = (40, 20)
PEACH = (255, 192, 128)


def near(seen, colour, tolerance=3):
    return seen is not None and all(abs(a - b) <= tolerance for a, b in zip(seen, colour))


def shades(colour):
    for alpha in range(250, 256):
        yield tuple(c * alpha // 255 for c in colour)
        yield tuple((c * alpha + 254) // 255 for c in colour)


class Screen:
    def __init__(self, png_path):
        ppm = subprocess.run(["convert", png_path, "-depth", "8", "ppm:-"], capture_output=True,
                             check=True, timeout=30).stdout
        # "P6\n<w> <h>\n255\n" and then the pixels, three bytes each.
        fields = ppm.split(b"\n", 3)
        width, height = (int(v) for v in fields[1].split())
        self.pixels = fields[3]
        self.width = width
        self.cell_w = width // COLUMNS
        self.cell_h = height // ROWS

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def cell(self, cx, cy):
        """The cell's pixels, row by row."""
        x0, y0 = cx * self.cell_w, cy * self.cell_h
        return [self.pixel(x0 + i, y0 + j) for j in range(self.cell_h) for i in range(self.cell_w)]

    def background(self, cx, cy):
        return self.pixel(cx * self.cell_w, cy * self.cell_h)

    def glyph(self, cx, cy):
        """Where the glyph is drawn (pixels that are not the background), and its brightest colour."""
        back = self.background(cx, cy)
        pixels = self.cell(cx, cy)
        mask = frozenset(i for i, p in enumerate(pixels) if p != back)
        colour = max((pixels[i] for i in mask), key=sum, default=None)
        return mask, colour

    def cells_with(self, colour):
        """Every cell in which some pixel has exactly that colour."""
        wanted = bytes(colour)
        cells = set()
        at = self.pixels.find(wanted)
        while at >= 0:
            if at % 3 == 0:
                x, y = (at // 3) % self.width, (at // 3) // self.width
                cells.add((x // self.cell_w, y // self.cell_h))
            at = self.pixels.find(wanted, at + 1)
        return cells

    def find_glyphs(self, shape, colour):
        """The view cells showing that shape in that colour, as offsets from the avatar."""
        found = []
        for cx, cy in sorted(self.cells_near(colour)):
            if cy >= VIEW_ROWS:
                continue
            mask, seen = self.glyph(cx, cy)
            if mask == shape and near(seen, colour):
                found.append((cx - CENTRE[0], cy - CENTRE[1]))
        return found

    def cells_near(self, colour):
        """Cells whose glyph reaches nearly the full colour: the font's most opaque pixels are
        a shade short of it."""
        cells = set()
        for shade in set(shades(colour)):
            cells |= self.cells_with(shade)
        return cells

    def is_filled(self, cx, cy, colour):
        return all(p == colour for p in self.cell(cx, cy))

    def filled_cells(self, colour):
        return [c for c in self.cells_with(colour) if self.is_filled(*c, colour)]

    def glyph_cells(self, row, first, last):
        """How many cells of the row hold a glyph, from column first to last."""
        return sum(1 for cx in range(first, last + 1) if self.glyph(cx, row)[0])

    def view_pixels(self):
        """The world view without the status bars, the read-out and the coin stack over it."""
        rows = range(2 * self.cell_h, VIEW_ROWS * self.cell_h)
        left = 20 * self.cell_w * 3
        stride = self.width * 3
        return b"".join(self.pixels[y * stride + left:(y + 1) * stride] for y in rows)
