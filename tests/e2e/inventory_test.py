"""Dropping, picking up, examining and dropping again through the menus, with real keys, and the
screen read back to see what the game said."""

import os
import time

import orcwin
from screen_text import ScreenReader, wait_text

# The world view is 80 by 40 cells with the avatar in its middle.
CENTRE = (40, 20)
MESSAGE_ROWS = range(40, 50)
STEPS = {"l": (1, 0), "h": (-1, 0), "j": (0, 1), "k": (0, -1),
         "u": (1, -1), "y": (-1, -1), "n": (1, 1), "b": (-1, 1)}
KEY_FOR = {step: key for key, step in STEPS.items()}


def start_playing(game_dir, game):
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    # The greeting ignores keys until its bar is full.
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    game.key("space")


def step_off_and_find(reader, game, glyph):
    """Steps away from the square the glyph lies on, then gives the key that steps back onto it."""
    for key in "lhjkuynb":
        game.key(key)
        time.sleep(0.5)
        around = reader.read(game, range(CENTRE[1] - 1, CENTRE[1] + 2))
        for (dx, dy), back in KEY_FOR.items():
            if around[CENTRE[1] + dy][CENTRE[0] + dx] == glyph:
                return back
    raise orcwin.Failure("the dropped clothes are nowhere next to the avatar")


def test(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    start_playing(game_dir, game)

    game.key("i")
    wait_text(reader, game, "kitchen knife (equipped)", range(50), "the inventory")
    wait_text(reader, game, "clothes (equipped)", range(50), "the inventory")

    # The second line's action menu, and its description.
    game.key("Down", "Return")
    wait_text(reader, game, "[X] Examine", range(50), "the action menu of the clothes")
    wait_text(reader, game, "[D] Drop", range(50), "the action menu of the clothes")
    game.key("x")
    wait_text(reader, game, "Wool and felt in many layers", range(50), "the description of the clothes")
    game.key("space")
    wait_text(reader, game, "clothes (equipped)", range(50), "the inventory again")

    game.key("d")
    wait_text(reader, game, "You drop clothes.", MESSAGE_ROWS, "the drop")

    back = step_off_and_find(reader, game, "[")
    game.key(back)
    wait_text(reader, game, "You pick up clothes.", MESSAGE_ROWS, "the pick-up")

    game.key("i")
    wait_text(reader, game, "clothes (equipped)", range(50), "the clothes worn again")
    game.key("Escape")
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


if __name__ == "__main__":
    orcwin.main(test)
