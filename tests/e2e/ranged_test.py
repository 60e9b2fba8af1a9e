"""Shooting an arrow at a rat and casting a spell from a book, with real keys, from a prepared
saved game; the screen is read back to see what the game said."""

import os
import subprocess
import sys

import orcwin
from screen_text import ScreenReader, wait_text

MESSAGE_ROWS = range(40, 50)


# The key of the direction the rat stands in, per game directory.
AIM = {}


def prepare(game_dir):
    """Writes the saved game the program starts from."""
    helper = os.path.join(sys.argv[3], "tests", "e2e", "e2e_ranged_save")
    rooms = os.path.join(sys.argv[2], "game", "rooms")
    made = subprocess.run([helper, rooms, os.path.join(game_dir.save, "orc.sav")],
                          capture_output=True, text=True, timeout=60)
    orcwin.check(made.returncode == 0, "the save was not prepared: " + made.stderr)
    AIM[game_dir.root] = made.stdout.strip()


def test(game_dir, game):
    aim = AIM[game_dir.root]
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    wait_text(reader, game, "shake the snow off your boots", range(50), "the saved game resumed")
    game.key("space")

    game.key("f", aim)
    wait_text(reader, game, "You hit a rat.", MESSAGE_ROWS, "the arrow")

    game.key("z")
    wait_text(reader, game, "Cast Fireball", range(50), "the spell list")
    game.key("Return", aim)
    wait_text(reader, game, "You cast Fireball.", MESSAGE_ROWS, "the spell")

    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


test.prepare = prepare

if __name__ == "__main__":
    orcwin.main(test)
