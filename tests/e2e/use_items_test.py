"""Quaffing, putting on a ring and throwing a potion through the menus, and stepping onto a
sixteenth thing with a full backpack: with real keys, each from a prepared saved game, and the
screen read back to see what the game said."""

import os

import orcwin
import ranged_test
from ranged_test import MESSAGE_ROWS, quit_playing, resume
from screen_text import wait_text


def choose(reader, game, line, action, shows):
    """Opens the inventory, takes its line-th entry (0 the first) and the action's key."""
    game.key("i")
    wait_text(reader, game, "kitchen knife (equipped)", range(50), "the inventory")
    # The menu opens on the line chosen last; Home goes to the first.
    game.key("Home", *(["Down"] * line), "Return")
    wait_text(reader, game, shows, range(50), "the action menu")
    game.key(action)


def quaff_wear_and_throw(game_dir, game):
    aim = ranged_test.AIM[game_dir.root]
    reader = resume(game_dir, game)
    # The pack: knife, clothes, the potion of healing, the potion of acid, the ruby ring.
    choose(reader, game, 2, "q", "[Q] Quaff")
    wait_text(reader, game, "You look healthier.", MESSAGE_ROWS, "the quaffed potion")

    choose(reader, game, 3, "w", "[W] Wear")
    wait_text(reader, game, "You put on a ruby ring.", MESSAGE_ROWS, "the ring")

    choose(reader, game, 2, "t", "[T] Throw")
    wait_text(reader, game, "Throw in which direction?", MESSAGE_ROWS, "the throw prompt")
    game.key(aim)
    wait_text(reader, game, "burned by the acid!", MESSAGE_ROWS, "the splash")
    game.screenshot(os.path.join(game_dir.root, "thrown.png"))
    game.key("i")
    wait_text(reader, game, "ruby ring (equipped)", range(50), "the worn ring in the inventory")
    game.key("Escape")
    quit_playing(game, os.path.join(game_dir.root, "last.png"))


def a_full_backpack(game_dir, game):
    step = ranged_test.AIM[game_dir.root]
    reader = resume(game_dir, game)
    game.key(step)
    wait_text(reader, game, "You pick up a ruby ring.", MESSAGE_ROWS, "the sixteenth thing")
    wait_text(reader, game, "Your backpack is out of room!", MESSAGE_ROWS, "the full backpack")
    wait_text(reader, game, "You drop a ruby ring.", MESSAGE_ROWS, "the last thing dropped")
    game.screenshot(os.path.join(game_dir.root, "dropped.png"))
    quit_playing(game, os.path.join(game_dir.root, "last.png"))


quaff_wear_and_throw.prepare = ranged_test.saved_game("items")
a_full_backpack.prepare = ranged_test.saved_game("backpack")

if __name__ == "__main__":
    orcwin.main(quaff_wear_and_throw, a_full_backpack)
