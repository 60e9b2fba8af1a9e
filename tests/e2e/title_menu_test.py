"""The window opens with its title and the title menu; "Instructions" shows the help pop-up."""

import orcwin


def test(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    name = game.xdotool("getwindowname", game.window).stdout.strip()
    orcwin.check(name == orcwin.TITLE, "window title is %r" % name)

    menu = game.settle_screenshot(game_dir.root + "/menu.png")
    game.key("Return")
    helpshot = game.settle_screenshot(game_dir.root + "/help.png")
    orcwin.check(helpshot != menu, "the help pop-up did not change the screen")

    # Any key closes the pop-up and the menu is back as it was.
    game.key("space")
    again = game.settle_screenshot(game_dir.root + "/menu-again.png")
    orcwin.check(again == menu, "the menu did not come back after the pop-up")
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


if __name__ == "__main__":
    orcwin.main(test)
