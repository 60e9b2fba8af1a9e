"""The font is chosen for the screen: on a laptop's 1366 x 768 the window fits, on a
3840 x 2160 screen its cells are larger than 12 x 20."""

import orcwin


def open_window(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    return game.geometry()


def laptop(game_dir, game):
    x, y, w, h = open_window(game_dir, game)
    orcwin.check(x >= 0 and y >= 0 and x + w <= 1366 and y + h <= 768,
                 "the window at %d,%d of %d x %d leaves the screen" % (x, y, w, h))
    orcwin.check(w % orcwin.COLUMNS == 0 and h % orcwin.ROWS == 0, "%d x %d" % (w, h))
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


def large_screen(game_dir, game):
    _, _, w, h = open_window(game_dir, game)
    cell_w, cell_h = w // orcwin.COLUMNS, h // orcwin.ROWS
    orcwin.check(cell_w > 12 and cell_h > 20, "cells of %d x %d" % (cell_w, cell_h))
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


laptop.screen, laptop.args = "1366x768", ("--seed", "1")
large_screen.screen, large_screen.args = "3840x2160", ("--seed", "1")

if __name__ == "__main__":
    orcwin.main(laptop, large_screen)
