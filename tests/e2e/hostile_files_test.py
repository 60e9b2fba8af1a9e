"""Hostile files and folders in the player's game directory, each tried in the real window: a
pipe, a folder, a link to a device or a huge sparse file where the game reads (the settings, the
saved game, the text database, the font, a room fragment) never hangs or aborts the program, and
a link planted where a file is written is never written through."""

import os
import stat

import orcwin

KINDS = ("a pipe", "a folder", "a link to a device", "a huge sparse file")


def make(kind, path):
    if os.path.lexists(path):
        os.unlink(path)
    if kind == "a pipe":
        os.mkfifo(path)
    elif kind == "a folder":
        os.mkdir(path)
    elif kind == "a link to a device":
        os.symlink("/dev/zero", path)
    else:
        with open(path, "wb") as out:
            out.truncate(1 << 30)


def kind_of(path):
    mode = os.lstat(path).st_mode
    return (stat.S_ISFIFO(mode), stat.S_ISDIR(mode), stat.S_ISLNK(mode), stat.S_ISREG(mode))


def plays_on(where, kind):
    """The game starts and closes in order, and what was there is left as it was."""
    def test(game_dir, game):
        path = os.path.join(game_dir.root, where)
        found = kind_of(path)
        game.await_window()
        game.await_title_menu(game_dir.root + "/title.png")
        game.close_window()
        status = game.wait_exit()
        orcwin.check(status == 0, "status %d:\n%s" % (status, game.output()))
        orcwin.check(kind_of(path) == found, "%s was replaced" % where)
    test.prepare = lambda game_dir: make(kind, os.path.join(game_dir.root, where))
    return test


def ends_saying(where, kind, said, expected_status):
    """The program ends at once with its line, and no window is left."""
    def test(game_dir, game):
        status = game.wait_exit(60)
        orcwin.check(status == expected_status, "status %d:\n%s" % (status, game.output()))
        orcwin.check(said in game.output(), "the program said:\n" + game.output())
        orcwin.check(game.find_window() is None, "a window is left open")

    def prepare(game_dir):
        if where.startswith("rooms/"):
            # A rooms folder of its own, the shipped fragments linked into it.
            rooms = os.path.join(game_dir.root, "rooms")
            shipped = os.path.realpath(rooms)
            os.unlink(rooms)
            os.mkdir(rooms)
            for name in os.listdir(shipped):
                os.symlink(os.path.join(shipped, name), os.path.join(rooms, name))
        make(kind, os.path.join(game_dir.root, where))
    test.prepare = prepare
    return test


def planted_link(tmp_name):
    """A link planted at a temporary file's name: quitting saves, and the file the link names
    is left as it was."""
    def test(game_dir, game):
        victim = os.path.join(game_dir.root, "victim")
        game.await_window()
        game.await_title_menu(game_dir.root + "/title.png")
        game.key("Down", "Return")
        game.await_greeting(game_dir.root + "/greeting.png")
        game.key("space")
        game.key("Q")
        status = game.wait_exit()
        orcwin.check(status == 0, "status %d:\n%s" % (status, game.output()))
        with open(victim) as kept:
            orcwin.check(kept.read() == "the player's own file", "the link was written through")
        target = os.path.join(game_dir.root, tmp_name[:-len(".tmp")])
        orcwin.check(stat.S_ISREG(os.lstat(target).st_mode), target + " was not written")

    def prepare(game_dir):
        victim = os.path.join(game_dir.root, "victim")
        with open(victim, "w") as out:
            out.write("the player's own file")
        os.symlink(victim, os.path.join(game_dir.root, tmp_name))
    test.prepare = prepare
    return test


def cases():
    tests = []
    for kind in KINDS:
        tests.append(plays_on("orc.cfg", kind))
        tests.append(plays_on("text.txt", kind))
        tests.append(ends_saying("font.png", kind, "Cannot load the font", 1))
        tests.append(ends_saying("rooms/village.map", kind, "Cannot read the map fragment", 255))
    tests.append(planted_link("save/orc.sav.tmp"))
    tests.append(planted_link("orc.cfg.tmp"))
    return tests


if __name__ == "__main__":
    orcwin.main(*cases())
