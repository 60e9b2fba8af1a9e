"""--demo: the bot plays a new game in the window by itself, in a folder of its own, until a key
hands the game to the player, who plays on from there; the player's saved game is left alone."""

import os
import re

import orcwin
from screen_text import ScreenReader, wait_text

PLAYERS_SAVE = b"the player's own game, which the demo must leave alone"
MESSAGES = range(40, 50)

args = ("--demo", "--seed", "1", "--cell", "12x20")


def prepare(game_dir):
    with open(os.path.join(game_dir.save, "orc.sav"), "wb") as save:
        save.write(PLAYERS_SAVE)


def test(game_dir, game):
    game.await_window()
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    wait_text(reader, game, "The bot plays", MESSAGES, "the demo's first words")
    # Only the avatar's own steps onto things tell what it sees there; no key has been pressed.
    wait_text(reader, game, "You see", MESSAGES, "the avatar's first steps", timeout=60)
    orcwin.check(any(name.startswith("demo.") for name in os.listdir(game_dir.root)),
                 "the demo plays in no folder of its own")

    game.key("x")
    wait_text(reader, game, "The game is yours.", MESSAGES, "the hand-over")
    handed = orcwin.wait_for("the demo's end", lambda: re.search(
        r"the demo handed over after (\d+) moves", game.output()), 15)
    orcwin.check(int(handed.group(1)) > 0, "the demo made no move")
    # The player's keys are the player's: a second quits the game.
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)
    with open(os.path.join(game_dir.save, "orc.sav"), "rb") as save:
        orcwin.check(save.read() == PLAYERS_SAVE, "the demo changed the player's saved game")
    orcwin.check(not any(name.startswith("demo.") for name in os.listdir(game_dir.root)),
                 "the demo's folder was left behind")


test.prepare = prepare
test.args = args

if __name__ == "__main__":
    orcwin.main(test)
