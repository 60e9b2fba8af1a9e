"""--replay FILE plays a recorded game in the window to the state the soak's replay of the same
file reaches, then the player plays on; the player's own saved game is neither read nor
written, and the folder the replay played in is gone at the end."""

import os
import re
import subprocess

import orcwin
from screen_text import ScreenReader, joined

PLAYERS_SAVE = b"the player's own game, which a replay must leave alone"
MESSAGES = range(40, 50)
DIRECTIONS = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)]


def recorded_game():
    """Walks, searches, a save and the restart that resumes it, and a quit and start again."""
    lines = ["orcvale replay 1", "seed 12"]
    for i in range(160):
        dx, dy = DIRECTIONS[(i // 12 * 5) % 8]
        if i == 60:
            lines.append("16 0 0 0")
        elif i == 61:
            lines.append("1 1 0 0")
        elif i == 100:
            lines.append("quit 77")
        elif i % 17 == 5:
            lines.append("13 0 0 0")
        else:
            lines.append("2 %d %d 0" % (dx, dy))
    return "\n".join(lines) + "\n"


def replay_path(game_dir):
    return os.path.join(game_dir.root, "recorded.replay")


def soak_replay(build_dir, path):
    """The state line and the messages the soak's replay of the file ends with."""
    done = subprocess.run([os.path.join(build_dir, "tests", "soak", "orc_soak"), "--replay",
                           path], capture_output=True, text=True, timeout=120)
    orcwin.check(done.returncode == 0, "orc_soak --replay: status %d\n%s" % (done.returncode,
                                                                           done.stderr))
    state = re.search(r"^state: (.*)$", done.stdout, re.M).group(1)
    return state, done.stdout.split("messages:\n", 1)[1]


def words(text):
    return " ".join(text.split())


def prepare(game_dir):
    with open(replay_path(game_dir), "w") as out:
        out.write(recorded_game())
    with open(os.path.join(game_dir.save, "orc.sav"), "wb") as save:
        save.write(PLAYERS_SAVE)


def test(game_dir, game):
    build_dir = os.path.dirname(game.proc.args[0])
    state, messages = soak_replay(build_dir, replay_path(game_dir))
    game.await_window()
    # One step a frame rather than ten a second.
    game.key("Tab")
    ended = orcwin.wait_for("the replay's end", lambda: re.search(
        r"replay has ended after all its 160 steps\. State: (.*)\n", game.output()), 120)
    orcwin.check(ended.group(1) == state, "the replay ended at %s, the soak's at %s"
                 % (ended.group(1), state))
    orcwin.check(any(name.startswith("replay.") for name in os.listdir(game_dir.root)),
                 "the replay plays in no folder of its own")
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))

    def panel_ends_the_soaks():
        shown = words(joined(reader.read(game, MESSAGES)))
        return len(shown) > 40 and words(messages).endswith(shown)

    # A villager's words may lie over the panel for a while, as speech is drawn where it fits.
    try:
        orcwin.wait_for("the soak's last messages in the panel", panel_ends_the_soaks, 30)
    except orcwin.Failure:
        orcwin.check(False, "the message panel shows:\n%s\nnot the end of the soak's:\n%s"
                     % (words(joined(reader.read(game, MESSAGES))), messages[-600:]))
    game.key("space", "Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)
    with open(os.path.join(game_dir.save, "orc.sav"), "rb") as save:
        orcwin.check(save.read() == PLAYERS_SAVE, "the player's saved game was written")
    left = [name for name in os.listdir(game_dir.root) if name.startswith("replay.")]
    orcwin.check(not left, "left behind: %s" % left)


test.prepare = prepare
# Named from the folder the program starts in.
test.args = ("--cell", "12x20", "--replay", "../recorded.replay")


if __name__ == "__main__":
    orcwin.main(test)
