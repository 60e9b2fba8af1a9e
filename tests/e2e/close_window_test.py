"""Closing the window, at the title menu or while playing, ends the program in order."""

import os

import orcwin


def at_title(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    game.close_window()


def while_playing(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    game.key("Down", "Return")
    game.await_greeting(game_dir.root + "/greeting.png")
    game.key("space")
    game.close_window()


def make_test(approach):
    def test(game_dir, game):
        approach(game_dir, game)
        status = game.wait_exit()
        orcwin.check(status == 0, "status %d" % status)
        orcwin.check(os.path.exists(game_dir.config_path()), "orc.cfg was not written")
    return test


if __name__ == "__main__":
    orcwin.main(make_test(at_title), make_test(while_playing))
