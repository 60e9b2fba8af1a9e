""""Toggle Coins" then "Quit" ends with status 0 and writes the flipped setting."""

import orcwin

SETTINGS = """coins
{
    dynamic = true
}

music
{
    enable = false
    file = "winter song.ogg"
    volume = 80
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
    game.await_title_menu(game_dir.root + "/title.png")
    # Instructions, Play, Toggle Coins, Toggle Full Screen, Quit.
    game.key("Down", "Down", "Return", "Down", "Down", "Return")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)
    want = SETTINGS.replace("dynamic = true", "dynamic = false")
    got = game_dir.read_config()
    orcwin.check(got == want, "orc.cfg reads:\n" + got)


test.config = SETTINGS

if __name__ == "__main__":
    orcwin.main(test)
