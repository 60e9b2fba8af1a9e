"""Under Xvfb the only GL is a software one: the game draws without GL, and looks the same."""

import os
import sys

import orcwin

SOFTWARE_LINE = "Frames are drawn by SDL's software renderer"
GL_LINE = "Frames are drawn by GL"

# The settings file with the renderer forced to GL.
GL_SETTINGS = """coins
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
    renderer = "gl"
}

status
{
    numbers = false
}

"""


def gl_drivers(game):
    """The GL drivers the program has loaded."""
    with open("/proc/%d/maps" % game.proc.pid) as maps:
        return {line.split()[-1] for line in maps if line.rstrip().endswith("_dri.so")}


def title_screen(game, path):
    game.await_window()
    game.await_title_menu(path)
    return game.settle_screenshot(path)


def pixels(path):
    from PIL import Image
    with Image.open(path) as shot:
        return shot.convert("RGB")


def largest_difference(first, second):
    """The largest difference of one colour channel between two screenshots of a size."""
    from PIL import ImageChops
    a, b = pixels(first), pixels(second)
    orcwin.check(a.size == b.size, "the screenshots differ in size: %s, %s" % (a.size, b.size))
    return max(high for _, high in ImageChops.difference(a, b).getextrema())


def run_other(game_dir, game, environment):
    """The program started afresh in the same game directory, with environment added."""
    saved = dict(os.environ)
    os.environ.update(environment)
    try:
        return orcwin.Game(os.path.abspath(sys.argv[1]), game_dir, game.x)
    finally:
        os.environ.clear()
        os.environ.update(saved)


def stop(game):
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")


def test(game_dir, game):
    software = os.path.join(game_dir.root, "software.png")
    title_screen(game, software)
    orcwin.check(SOFTWARE_LINE in game.output(), "the renderer line reads:\n" + game.output())
    orcwin.check(not gl_drivers(game), "GL was loaded: %s" % gl_drivers(game))
    stop(game)

    # The settings file forces GL; the window looks the same but for the rounding of a colour.
    with open(game_dir.config_path(), "w") as cfg:
        cfg.write(GL_SETTINGS)
    forced = run_other(game_dir, game, {})
    try:
        gl = os.path.join(game_dir.root, "gl.png")
        title_screen(forced, gl)
        orcwin.check(GL_LINE in forced.output(), "the renderer line reads:\n" + forced.output())
        orcwin.check(gl_drivers(forced), "GL was not loaded though the settings ask for it")
        difference = largest_difference(software, gl)
        orcwin.check(difference <= 1, "GL draws the title differently, by %d" % difference)
        stop(forced)
    finally:
        forced.stop()
    orcwin.check('renderer = "gl"' in game_dir.read_config(), "the setting was not kept")

    # SDL_RENDER_DRIVER holds over the settings file.
    asked = run_other(game_dir, game, {"SDL_RENDER_DRIVER": "software"})
    try:
        title_screen(asked, os.path.join(game_dir.root, "asked.png"))
        orcwin.check(SOFTWARE_LINE in asked.output() and "SDL_RENDER_DRIVER" in asked.output(),
                     "the renderer line reads:\n" + asked.output())
        orcwin.check(not gl_drivers(asked), "GL was loaded: %s" % gl_drivers(asked))
        stop(asked)
    finally:
        asked.stop()


if __name__ == "__main__":
    orcwin.main(test)
