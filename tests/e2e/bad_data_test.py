"""Bad game data found while the engine builds the first level (a room type without fragments,
a village without a free square) ends the program from the interface: the one line naming the
fault on standard error, the window closed, status 1, and no crash on the way out."""

import os
import shutil

import orcwin

CASES = [
    ("a room type without fragments", {"village.map": None},
     "orcvale: No map fragment for room type ROOMTYPE_DEPTH1"),
    ("a village without a free square", {"village.map": "#^+\n#^#\n", "r01_pillared_hall.map": None},
     "orcvale: No free walkable square for the avatar in village fragment "),
]


def rooms_of(files, shipped):
    """A rooms folder of its own: each file the shipped one (None) or the text given."""

    def prepare(game_dir):
        rooms = os.path.join(game_dir.root, "rooms")
        os.unlink(rooms)
        os.mkdir(rooms)
        for name, text in files.items():
            if text is None:
                shutil.copy(os.path.join(shipped, name), os.path.join(rooms, name))
            else:
                with open(os.path.join(rooms, name), "w") as out:
                    out.write(text)
    return prepare


def case(name, files, said, shipped):
    def test(game_dir, game):
        status = game.wait_exit(60)
        lines = [line for line in game.output().splitlines() if line.startswith("orcvale: ")]
        orcwin.check(status == 1, "%s: status %d:\n%s" % (name, status, game.output()))
        orcwin.check(len(lines) == 1 and lines[0].startswith(said),
                     "%s: the program said:\n%s" % (name, game.output()))
        orcwin.check("Sanitizer" not in game.output() and "Segmentation" not in game.output(),
                     "%s: the end was not clean:\n%s" % (name, game.output()))
        orcwin.check(game.find_window() is None, "%s: a window is left open" % name)
    test.prepare = rooms_of(files, shipped)
    return test


if __name__ == "__main__":
    import sys
    shipped_rooms = os.path.join(os.path.abspath(sys.argv[2]), "game", "rooms")
    orcwin.main(*[case(n, f, s, shipped_rooms) for n, f, s in CASES])
