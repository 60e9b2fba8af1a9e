"""Quitting with "Q" saves, and the next start goes back to the same square; dying fades the
screen out, shows the "lose" text and then the title menu."""

import os
import sys
import tempfile
import time

from PIL import Image, ImageStat

import orcwin
import savegame

PEACH = (255, 192, 128)
CELL_W, CELL_H = 12, 20


def peach_box(path):
    """Width and height in cells of what the pop-up and menu border colour covers."""
    image = Image.open(path).convert("RGB")
    pixels = image.load()
    width, height = image.size
    xs, ys = [], []
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            if pixels[x, y] == PEACH:
                xs.append(x)
                ys.append(y)
    if not xs:
        return (0, 0)
    return ((max(xs) - min(xs)) // CELL_W + 1, (max(ys) - min(ys)) // CELL_H + 1)


def brightness(path):
    return sum(ImageStat.Stat(Image.open(path).convert("L")).mean)


class Shots:
    def __init__(self, game):
        self.game = game
        self.dir = tempfile.mkdtemp(prefix="orcvale-save-")
        self.n = 0

    def take(self, name, settle=False):
        self.n += 1
        path = os.path.join(self.dir, "%02d-%s.png" % (self.n, name))
        if settle:
            self.game.settle_screenshot(path)
        else:
            self.game.screenshot(path)
        return path

    def await_box(self, what, wanted):
        def probe():
            box = peach_box(self.take(what))
            return box if wanted(box) else None
        return orcwin.wait_for(what, probe, 30)


def greeting_rows(game, shots):
    """Plays from the title menu; gives the greeting's height and dismisses it."""
    game.await_window()
    shots.await_box("the title menu", lambda box: box[0] > 0)
    game.key("Down", "Return")
    box = shots.await_box("the greeting", lambda box: box[0] >= 45)
    # The greeting ignores keys for its first second: press until it has gone.
    def gone():
        game.key("space", pause=0.3)
        return peach_box(shots.take("greeting-gone")) == (0, 0)
    orcwin.wait_for("the greeting to close", gone, 20)
    return box[1]


def world_view(path):
    """The cells around the avatar, which stands in the middle of the world view."""
    return Image.open(path).convert("RGB").crop((28 * CELL_W, 12 * CELL_H, 52 * CELL_W,
                                                 28 * CELL_H)).tobytes()


def quit_and_check(game):
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


def test_resume(game_dir, game):
    shots = Shots(game)
    print("screenshots in", shots.dir)
    first = greeting_rows(game, shots)
    for key in ("l", "l", "l", "j", "l", "l"):
        game.key(key, pause=0.15)
    before = world_view(shots.take("before-quitting", settle=True))
    quit_and_check(game)
    saved = os.path.join(game_dir.save, "orc.sav")
    orcwin.check(os.path.exists(saved), "no orc.sav after quitting")

    again = orcwin.Game(os.path.abspath(sys.argv[1]), game_dir, game.x)
    try:
        shots.game = again
        back = greeting_rows(again, shots)
        orcwin.check(back < first, "the greeting is not the shorter \"Back\" (%d rows, first %d)"
                     % (back, first))
        orcwin.check(not os.path.exists(saved), "orc.sav was not consumed")
        after = world_view(shots.take("after-resuming", settle=True))
        orcwin.check(after == before, "the avatar's surroundings differ after resuming")
        quit_and_check(again)
    finally:
        again.stop()


def test_death(game_dir, game):
    shots = Shots(game)
    print("screenshots in", shots.dir)
    greeting_rows(game, shots)
    quit_and_check(game)
    saved = os.path.join(game_dir.save, "orc.sav")
    savegame.on_the_brink(saved)

    again = orcwin.Game(os.path.abspath(sys.argv[1]), game_dir, game.x)
    try:
        shots.game = again
        greeting_rows(again, shots)
        normal = brightness(shots.take("alive", settle=True))

        # Every square of the room hides a trap; the first step that hurts kills. Any key closes
        # the lose text, and a loaded X server may hand the game a key long after it was sent,
        # when the game has already cleared the keys pressed during the fade: so one key a probe,
        # and none once the fade has begun.
        steps = iter(("l", "h", "j", "k") * 20)

        def fading():
            again.key(next(steps), pause=0.1)
            return brightness(shots.take("fading")) < normal * 0.8
        orcwin.wait_for("the death fade", fading, 30)
        lose = shots.await_box("the lose text", lambda box: box[0] >= 45)
        orcwin.check(lose[1] > 3, "the lose text is too short: %r" % (lose,))

        def menu():
            again.key("space", pause=0.3)
            box = peach_box(shots.take("menu"))
            return 0 < box[0] < 45
        orcwin.wait_for("the title menu after the lose text", menu, 20)
        # Quit is the last of the five entries.
        again.key("Down", "Down", "Down", "Down", "Return")
        status = again.wait_exit()
        orcwin.check(status == 0, "status %d" % status)
        orcwin.check(not os.path.exists(saved), "a dead avatar was saved")
    finally:
        again.stop()


if __name__ == "__main__":
    orcwin.main(test_resume, test_death)
