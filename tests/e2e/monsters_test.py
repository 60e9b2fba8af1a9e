"""Out of the village, waiting among the dungeon's creatures: they move while the avatar stands
still, and they bite, so the health bar falls."""

import os
import tempfile
import time

import orcwin

MAX_STEPS_EAST = 80
COLUMNS, ROWS = 80, 50
# Cells, left, top, right and bottom: the part of the world view that no panel covers, and the
# depth read-out.
VIEW = (21, 1, 64, 39)
DEPTH = (65, 2, 79, 2)
# Waits between walks further on, and how many such rounds before giving up.
WAITS_PER_ROUND = 20
ROUNDS = 12


class Screen:
    """A binary PPM screenshot, read as cells of the 80 x 50 console."""

    def __init__(self, data):
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        orcwin.check(fields[0] == b"P6", "the screenshot is not a binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        # Bytes per channel: the screenshot tool writes 16-bit channels, high byte first.
        self.depth = 2 if int(fields[3]) > 255 else 1
        self.pixels = data[at + 1:]
        self.cell_w, self.cell_h = self.width // COLUMNS, self.height // ROWS

    def background(self, x, y):
        px, py = x * self.cell_w + 1, y * self.cell_h + 1
        at = (py * self.width + px) * 3 * self.depth
        return tuple(self.pixels[at:at + 3 * self.depth:self.depth])

    def health_lost(self):
        """Cells of the health bar in row 0 gone dark, from the left."""
        lost = 0
        while lost < COLUMNS and sum(self.background(lost, 0)) < 30:
            lost += 1
        return lost

    def region(self, cells):
        left, top, right, bottom = cells
        rows = []
        for py in range(top * self.cell_h, (bottom + 1) * self.cell_h):
            start = (py * self.width + left * self.cell_w) * 3 * self.depth
            rows.append(self.pixels[start:start + (right - left + 1) * self.cell_w * 3 * self.depth])
        return b"".join(rows)


def settled(game, path):
    return Screen(game.settle_screenshot(path, kind="ppm"))


def walk_out_of_the_village(game, shot):
    """East until the depth read-out changes."""
    depth = settled(game, shot).region(DEPTH)
    for step in range(1, MAX_STEPS_EAST + 1):
        game.key("l", pause=0.06)
        if step % 5 == 0 and settled(game, shot).region(DEPTH) != depth:
            return
    raise orcwin.Failure("still in the village after %d steps east" % MAX_STEPS_EAST)


def test(game_dir, game):
    shots = tempfile.mkdtemp(prefix="orcvale-monsters-")
    print("screenshots in", shots)
    game.await_window()
    game.key("Down", "Return")
    # The greeting ignores keys for its first second.
    time.sleep(1.5)
    game.key("space")
    shot = os.path.join(shots, "screen.ppm")
    walk_out_of_the_village(game, shot)
    orcwin.check(game.proc.poll() is None, "the program ended while walking:\n" + game.output())

    moved = hurt = False
    walks = ["l", "j", "l", "k", "l", "h", "j", "l", "k", "l", "j", "l"]
    for round_number in range(ROUNDS):
        before = settled(game, shot)
        lost = before.health_lost()
        for wait in range(WAITS_PER_ROUND):
            game.key("period", pause=0.1)
            # Screenshots are slow: once something was seen moving, only the bar is watched.
            if moved and wait % 5:
                continue
            after = settled(game, shot)
            moved = moved or after.region(VIEW) != before.region(VIEW)
            hurt = hurt or after.health_lost() > lost
            before = after
            if moved and hurt:
                break
        if moved and hurt:
            break
        # Nothing came near: go on a little and wait again.
        for _ in range(5):
            game.key(walks[round_number], pause=0.1)
    orcwin.check(game.proc.poll() is None, "the program ended while waiting:\n" + game.output())
    os.rename(shot, os.path.join(shots, "bitten.ppm"))
    orcwin.check(moved, "nothing moved while the avatar stood still")
    orcwin.check(hurt, "no creature hurt the avatar while it waited")
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


if __name__ == "__main__":
    orcwin.main(test)
