"""Out of the village, waiting among the dungeon's creatures: they move while the avatar stands
still, and they bite: the health bar falls and the messages say so."""

import os
import re
import time

import orcwin
from screen_text import ScreenReader, joined, window_pixels

MAX_STEPS_EAST = 80
COLUMNS, ROWS = 80, 50
# Cells, left, top, right and bottom: the part of the world view that no panel covers, and the
# depth read-out.
VIEW = (21, 1, 64, 39)
DEPTH = (65, 2, 79, 2)
MESSAGES = range(40, 50)
# Waits between walks further on, and how many such rounds before giving up.
WAITS_PER_ROUND = 20
ROUNDS = 12
# "A bat bites you.", "A rat misses you."
ATTACKED = re.compile(r"\bAn? [a-z]+ [a-z]+ you\b")


class Screen:
    """The window's pixels, read as cells of the 80 x 50 console."""

    def __init__(self, shot):
        self.width, self.height, self.pixels = shot
        self.cell_w, self.cell_h = self.width // COLUMNS, self.height // ROWS

    def background(self, x, y):
        at = ((y * self.cell_h + 1) * self.width + x * self.cell_w + 1) * 3
        return tuple(self.pixels[at:at + 3])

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
            start = (py * self.width + left * self.cell_w) * 3
            rows.append(self.pixels[start:start + (right - left + 1) * self.cell_w * 3])
        return b"".join(rows)


def settled(game, timeout=10):
    """The screen once two shots in a row agree, so a frame in the making is not compared."""
    previous = window_pixels(game)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.3)
        current = window_pixels(game)
        if current == previous:
            break
        previous = current
    return Screen(previous)


def walk_out_of_the_village(game):
    """East until the depth read-out changes."""
    depth = settled(game).region(DEPTH)
    for step in range(1, MAX_STEPS_EAST + 1):
        game.key("l", pause=0.06)
        if step % 5 == 0 and settled(game).region(DEPTH) != depth:
            return
    raise orcwin.Failure("still in the village after %d steps east" % MAX_STEPS_EAST)


def test(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    # The greeting ignores keys until its bar is full.
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    game.key("space")
    walk_out_of_the_village(game)
    orcwin.check(game.proc.poll() is None, "the program ended while walking:\n" + game.output())

    moved = hurt = False
    walks = ["l", "j", "l", "k", "l", "h", "j", "l", "k", "l", "j", "l"]
    for round_number in range(ROUNDS):
        before = settled(game)
        lost = before.health_lost()
        for wait in range(WAITS_PER_ROUND):
            game.key("period", pause=0.1)
            # Screenshots are slow: once something was seen moving, only the bar is watched.
            if moved and wait % 5:
                continue
            after = settled(game)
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
    orcwin.check(moved, "nothing moved while the avatar stood still")
    orcwin.check(hurt, "no creature hurt the avatar while it waited")
    messages = joined(reader.read(game, MESSAGES))
    orcwin.check(ATTACKED.search(messages), "no attack in the messages: " + messages)
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


if __name__ == "__main__":
    orcwin.main(test)
