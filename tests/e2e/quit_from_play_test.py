""""Play", then "Q" in the play loop: status 0, and the settings are written."""

import os

import orcwin

DEFAULTS = """coins
{
    dynamic = true
}

music
{
    enable = false
    file = ""
    volume = 100
}

screen
{
    full = false
    renderer = "auto"
}

status
{
    numbers = false
}

"""


def test(game_dir, game):
    game.await_window()
    orcwin.check(not os.path.exists(game_dir.config_path()), "orc.cfg exists before quitting")
    game.await_title_menu(game_dir.root + "/title.png")
    game.key("Down", "Return")
    game.await_greeting(game_dir.root + "/greeting.png")
    game.key("space")
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)
    got = game_dir.read_config()
    orcwin.check(got == DEFAULTS, "orc.cfg reads:\n" + got)


if __name__ == "__main__":
    orcwin.main(test)
