"""Ctrl-P while playing opens the message history over the map, and Escape closes it."""

import os

import orcwin
from screen_text import ScreenReader, wait_text


def peach_cells(rows, cell_w):
    return sum(r.count(orcwin.MENU_BOX) for r in rows) // max(cell_w, 1)


def test(game_dir, game):
    shot = game_dir.root + "/screen.png"
    game.await_window()
    game.await_title_menu(shot)
    game.key("Down", "Return")
    game.await_greeting(shot)
    game.key("space")
    game.wait_screen("the greeting to close", shot, lambda rows, w: peach_cells(rows, w) < 20)

    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    game.key("s")
    wait_text(reader, game, "You search.", range(40, 50), "the search told")
    playing = game.settle_screenshot(game_dir.root + "/playing.png")

    game.key("ctrl+p")
    # The history's border runs round nearly the whole screen.
    game.wait_screen("the history", shot, lambda rows, w: peach_cells(rows, w) > 150)
    # Fault: the history ended with the bare prompt left for the turn to come.
    said = [line[2:78].strip() for line in reader.read(game, range(2, 48)).values()]
    said = [line for line in said if line.startswith(">")]
    orcwin.check(said and said[-1] == "> You search.", "the history ends %r" % said[-2:])
    game.key("Escape")
    game.wait_screen("the history to close", shot, lambda rows, w: peach_cells(rows, w) < 20)
    again = game.settle_screenshot(game_dir.root + "/again.png")
    orcwin.check(again == playing, "the map did not come back as it was")
    game.key("Q")
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


if __name__ == "__main__":
    orcwin.main(test)
