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

    # The help pages with "-- MORE --": a key turns each page, and the one after the last
    # closes the pop-up, with the menu back as it was.
    for page in range(4):
        game.key("space")
        again = game.settle_screenshot(game_dir.root + "/menu-again.png")
        if again == menu:
            break
        orcwin.check(again != helpshot, "a key did not turn the help's page")
        helpshot = again
    orcwin.check(again == menu, "the menu did not come back after the pop-up")
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


if __name__ == "__main__":
    orcwin.main(test)
