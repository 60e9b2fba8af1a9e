"""Shooting an arrow at a rat and casting a spell from a book; casting the portal spell at a
dungeon wall and walking to the village and back through it. With real keys, each from a
prepared saved game; the screen is read back to see what the game said."""

import os
import re
import subprocess
import sys

import orcwin
from screen_text import ScreenReader, joined, wait_text

MESSAGE_ROWS = range(40, 50)
STATUS_ROWS = range(0, 6)
OPPOSITE = {"h": "l", "l": "h", "j": "k", "k": "j", "y": "n", "n": "y", "u": "b", "b": "u"}

# The key of the direction to aim in, per game directory.
AIM = {}


def saved_game(setup):
    """A prepare step that writes the saved game of the set-up the program starts from."""
    def prepare(game_dir):
        helper = os.path.join(sys.argv[3], "tests", "e2e", "e2e_make_save")
        rooms = os.path.join(sys.argv[2], "game", "rooms")
        made = subprocess.run([helper, rooms, os.path.join(game_dir.save, "orc.sav"), setup],
                              capture_output=True, text=True, timeout=120)
        orcwin.check(made.returncode == 0, "the save was not prepared: " + made.stderr)
        AIM[game_dir.root] = made.stdout.strip()
    return prepare


def resume(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    wait_text(reader, game, "shake the snow off your boots", range(50), "the saved game resumed")
    game.key("space")
    return reader


def quit_playing(game, shot):
    # A book found on the way comes up as a pop-up, which takes keys once its bar is full.
    rows, width = game.cell_rows(shot)
    if sum(row.count(orcwin.MENU_BOX) for row in rows) >= 20 * width:
        game.await_greeting(shot)
        game.key("space")
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


def shoot_and_cast(game_dir, game):
    aim = AIM[game_dir.root]
    reader = resume(game_dir, game)
    game.key("f", aim)
    wait_text(reader, game, "You hit a rat.", MESSAGE_ROWS, "the arrow")

    game.key("z")
    wait_text(reader, game, "Cast Fireball", range(50), "the spell list")
    game.key("Return", aim)
    wait_text(reader, game, "You cast Fireball.", MESSAGE_ROWS, "the spell")
    quit_playing(game, os.path.join(game_dir.root, "last.png"))


def walk_through_the_portal(game_dir, game):
    aim = AIM[game_dir.root]
    reader = resume(game_dir, game)
    depth = re.search(r"Depth: \d+", joined(reader.read(game, STATUS_ROWS)))
    orcwin.check(depth and depth.group(0) != "Depth: 0", "not in the dungeon at the start")

    game.key("z")
    wait_text(reader, game, "Cast Portal", range(50), "the spell list")
    game.key("Return", aim)
    wait_text(reader, game, "You cast Portal.", MESSAGE_ROWS, "the portal spell")
    # Onto the blue end, and on into its wall: out of the orange end in the village.
    game.key(aim, aim)
    wait_text(reader, game, "Depth: 0", STATUS_ROWS, "the village through the portal")
    game.key(OPPOSITE[aim], OPPOSITE[aim])
    wait_text(reader, game, depth.group(0), STATUS_ROWS, "the dungeon again")
    quit_playing(game, os.path.join(game_dir.root, "last.png"))


shoot_and_cast.prepare = saved_game("shoot")
walk_through_the_portal.prepare = saved_game("portal")

if __name__ == "__main__":
    orcwin.main(shoot_and_cast, walk_through_the_portal)
