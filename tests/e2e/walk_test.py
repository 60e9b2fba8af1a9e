"""Walking east out of the village with real key presses, quitting, and starting again."""

import os
import sys

import orcwin

# The avatar starts beside the start square, south of the road; stepping east slides it past
# the river's bank onto the road, which leads out through the village's east wall.
STEPS_EAST = 60


def start_playing(game, shots):
    game.await_window()
    game.await_title_menu(os.path.join(shots, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(shots, "greeting.png"))
    game.key("space")


def quit_playing(game):
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


def test(game_dir, game):
    shots = game_dir.root
    start_playing(game, shots)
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
        start_playing(again, shots)
        again.settle_screenshot(os.path.join(shots, "again.png"))
        quit_playing(again)
    finally:
        again.stop()


if __name__ == "__main__":
    orcwin.main(test)
