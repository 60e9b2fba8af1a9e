"""Walking east out of the village with real key presses, quitting, and starting again."""

import os
import sys
import tempfile
import time

import orcwin

# The avatar starts beside the start square, south of the road; stepping east slides it past
# the river's bank onto the road, which leads out through the village's east wall.
STEPS_EAST = 60


def start_playing(game):
    game.await_window()
    game.key("Down", "Return")
    # The greeting ignores keys for its first second.
    time.sleep(1.5)
    game.key("space")


def quit_playing(game):
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


def test(game_dir, game):
    shots = tempfile.mkdtemp(prefix="orcvale-walk-")
    print("screenshots in", shots)
    start_playing(game)
    start = game.settle_screenshot(os.path.join(shots, "start.png"))

    for _ in range(STEPS_EAST):
        game.key("l", pause=0.06)
    orcwin.check(game.proc.poll() is None, "the program ended while walking:\n" + game.output())
    walked = game.settle_screenshot(os.path.join(shots, "walked.png"))
    orcwin.check(walked != start, "walking east did not change the screen")

    # Turning and searching are keys of their own.
    game.key("e", "r", "s")
    orcwin.check(game.proc.poll() is None, "the program ended after turning and searching")
    game.settle_screenshot(os.path.join(shots, "searched.png"))
    quit_playing(game)

    again = orcwin.Game(os.path.abspath(sys.argv[1]), game_dir, game.x)
    try:
        start_playing(again)
        again.settle_screenshot(os.path.join(shots, "again.png"))
        quit_playing(again)
    finally:
        again.stop()


if __name__ == "__main__":
    orcwin.main(test)
