"""A harm to the village seen on screen: from a saved game one cast short of the 25th point of
mana spent on portals, a Portal cast with real keys snows in more of the mountain pass."""

import os

import orcwin
import ranged_test
from ranged_test import MESSAGE_ROWS, quit_playing, resume
from screen_text import wait_text

# The world view's rows and columns, right of the equipment read-out.
VIEW_ROWS = range(2, 40)
VIEW_COLUMNS = slice(20, 80)


def pass_squares(reader, game):
    """How many squares of the snowy pass ('W') are drawn in the view."""
    rows = reader.read(game, VIEW_ROWS)
    return sum(row[VIEW_COLUMNS].count("W") for row in rows.values())


def the_pass_snows_in(game_dir, game):
    reader = resume(game_dir, game)
    before = pass_squares(reader, game)
    orcwin.check(before > 0, "no square of the pass in view")
    game.screenshot(os.path.join(game_dir.root, "before.png"))

    game.key("z")
    wait_text(reader, game, "Cast Portal", range(50), "the spell list")
    game.key("Return")
    wait_text(reader, game, "Cast in which direction?", MESSAGE_ROWS, "the direction prompt")
    # North, at the mountains: the bolt finds no wall to hold it, but the mana was spent.
    game.key("k")
    wait_text(reader, game, "You cast Portal.", MESSAGE_ROWS, "the cast")
    orcwin.wait_for("the pass to snow in", lambda: pass_squares(reader, game) > before, 10)
    game.screenshot(os.path.join(game_dir.root, "after.png"))
    quit_playing(game, os.path.join(game_dir.root, "last.png"))


def prepare(game_dir):
    ranged_test.saved_game("snowpass")(game_dir)


the_pass_snows_in.prepare = prepare

if __name__ == "__main__":
    orcwin.main(the_pass_snows_in)
