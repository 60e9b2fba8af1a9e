"""Installs into a temporary prefix and runs the installed launcher under Xvfb with real keys: the
player's files land in the player's directory and nothing is written under the prefix; the
desktop entry validates and the manual page renders without warnings."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

import orcwin

ICON_SIZES = (16, 32, 64, 128, 256)


def install(build_dir, prefix):
    done = subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix],
                          capture_output=True, text=True, timeout=120)
    orcwin.check(done.returncode == 0, "cmake --install failed:\n" + done.stdout + done.stderr)


def snapshot(root):
    """Every path under root with its kind, size and modification time."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, root)] = (st.st_mode, st.st_size, st.st_mtime_ns)
    return seen


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    orcwin.check(head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def built_data(build_dir):
    """The ending files the build made, when it makes them."""
    data = os.path.join(build_dir, "data")
    return sorted(os.listdir(data)) if os.path.isdir(data) else []


def check_layout(prefix, source_dir, build_dir):
    program = os.path.join(prefix, "lib/games/orcvale/orcvale")
    launcher = os.path.join(prefix, "games/orcvale")
    for path in (program, launcher):
        orcwin.check(os.access(path, os.X_OK), path + " is not an installed program")
    shared = os.path.join(prefix, "share/games/orcvale")
    fonts = ["fonts/" + name for name in os.listdir(os.path.join(source_dir, "game/fonts"))]
    for name in ["text.txt", "font.png", "rooms/village.map"] + fonts:
        orcwin.check(os.path.isfile(os.path.join(shared, name)), "no " + name + " in " + shared)
    installed = os.path.join(shared, "data")
    for name in built_data(build_dir):
        orcwin.check(os.path.isfile(os.path.join(installed, name)), "no data/" + name + " installed")
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/orcvale.png" % (size, size))
        orcwin.check(png_size(icon) == (size, size), icon + " is not %d pixels square" % size)


def check_entry_and_page(prefix):
    entry = os.path.join(prefix, "share/applications/orcvale.desktop")
    done = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    orcwin.check(done.returncode == 0 and not (done.stdout + done.stderr).strip(),
                 "desktop-file-validate:\n" + done.stdout + done.stderr)
    with open(entry) as text:
        orcwin.check("Categories=Game;RolePlaying;\n" in text.read(), "categories of the entry")

    page = os.path.join(prefix, "share/man/man6/orcvale.6")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    done = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                          env=env)
    orcwin.check(done.returncode == 0 and not done.stderr.strip(),
                 "man -l warns:\n" + done.stderr)
    for section in ("KEYS", "OPTIONS", "FILES"):
        orcwin.check("\n" + section + "\n" in done.stdout, "the page has no " + section)


class Home:
    """The player's home and data folders, and the environment the launcher sees."""

    def __init__(self, with_xdg):
        self.root = tempfile.mkdtemp(prefix="orcvale-home-")
        self.shots = tempfile.mkdtemp(prefix="orcvale-shots-")
        self.home = os.path.join(self.root, "home")
        os.mkdir(self.home)
        self.env = dict(os.environ, HOME=self.home)
        self.env.pop("XDG_DATA_HOME", None)
        if with_xdg:
            self.env["XDG_DATA_HOME"] = os.path.join(self.root, "xdg")
            self.game = os.path.join(self.root, "xdg", "orcvale")
        else:
            self.game = os.path.join(self.home, ".local", "share", "orcvale")
        # Where the game runs and what orcwin.Game reads; the launcher moves on from here.
        self.save = self.home


def play_installed(launcher, home, args):
    xserver = orcwin.Xserver()
    saved_env = os.environ.copy()
    os.environ.clear()
    os.environ.update(home.env)
    game = None
    try:
        game = orcwin.Game(launcher, home, xserver, args)
        game.await_window()
        game.await_title_menu(os.path.join(home.shots, "title.png"))
        # Instructions, Play, Toggle Coins, Toggle Full Screen, Quit: the flipped setting shows
        # that the game wrote its settings where the launcher put it.
        game.key("Down", "Down", "Return", "Down", "Down", "Return")
        status = game.wait_exit()
        orcwin.check(status == 0, "status %d:\n%s" % (status, game.output()))
    finally:
        os.environ.clear()
        os.environ.update(saved_env)
        if game is not None:
            game.stop()
        xserver.stop()


DATA_NAMES = ("text.txt", "rooms", "font.png", "fonts", "data")


def plant_old_links(home):
    """The links an earlier launcher made in the game folder, to an installation now gone."""
    os.makedirs(home.game, exist_ok=True)
    for name in DATA_NAMES:
        os.symlink("/nonexistent/share/games/orcvale/" + name, os.path.join(home.game, name))


def check_player_files(home, coins="false"):
    """The game folder holds the player's files and nothing of any installation."""
    for name in DATA_NAMES:
        path = os.path.join(home.game, name)
        orcwin.check(not os.path.lexists(path), path + " is in the player's folder")
    save = os.path.join(home.game, "save")
    orcwin.check(os.path.isdir(save) and not os.path.islink(save), save + " is not a folder")
    cfg = os.path.join(home.game, "orc.cfg")
    orcwin.check(os.path.isfile(cfg), "no settings written to " + cfg)
    with open(cfg) as text:
        orcwin.check("dynamic = " + coins in text.read(), "the toggled setting is not in " + cfg)
    for folder, _, files in os.walk(home.root):
        for name in files:
            path = os.path.join(folder, name)
            orcwin.check(path.startswith(home.game + os.sep), path + " is outside the game folder")


def check_refuses_linked_save(launcher, home):
    elsewhere = os.path.join(home.root, "elsewhere")
    os.mkdir(elsewhere)
    save = os.path.join(home.game, "save")
    shutil.rmtree(save)
    os.symlink(elsewhere, save)
    done = subprocess.run([launcher], env=home.env, capture_output=True, text=True, timeout=30)
    orcwin.check(done.returncode != 0 and "real folder" in done.stderr,
                 "a linked save folder was used: %d %s" % (done.returncode, done.stderr))


def check_replay_named_from_here(launcher, home):
    """The game runs in its save folder; a replay file is named from where the player stands."""
    with open(os.path.join(home.home, "mine.replay"), "w") as out:
        out.write("not a replay\n")
    done = subprocess.run([launcher, "--replay", "mine.replay"], cwd=home.home, env=home.env,
                          capture_output=True, text=True, timeout=30)
    # The fault's wording belongs to the replay reader; the path is what the launcher made.
    wanted = "orcvale: %s: line 1: not a replay file" % os.path.join(home.home, "mine.replay")
    lines = done.stderr.splitlines()
    orcwin.check(done.returncode == 2 and len(lines) == 1 and lines[0].startswith(wanted),
                 "a relative replay file: %d %s" % (done.returncode, done.stderr))


# The launcher passed an XDG_DATA_HOME beginning with "-" to mkdir as an option and took a
# relative one, which names no place; both are ignored for the folder under HOME.
XDG_CASES = (
    ("a relative XDG_DATA_HOME", {"XDG_DATA_HOME": "xdg"}, True),
    ("an XDG_DATA_HOME like an option", {"XDG_DATA_HOME": "-m700"}, True),
    ("an empty XDG_DATA_HOME", {"XDG_DATA_HOME": ""}, True),
    ("a relative XDG_DATA_HOME and no HOME", {"XDG_DATA_HOME": "xdg", "HOME": None}, False),
)


def check_data_home_cases(launcher):
    """A file that is not a replay ends the game right after the launcher made its folder."""
    for name, changes, has_folder in XDG_CASES:
        home = Home(False)
        try:
            with open(os.path.join(home.home, "bad.replay"), "w") as out:
                out.write("not a replay\n")
            env = dict(home.env)
            for key, value in changes.items():
                if value is None:
                    env.pop(key, None)
                else:
                    env[key] = value
            done = subprocess.run([launcher, "--replay", "bad.replay"], cwd=home.home, env=env,
                                  capture_output=True, text=True, timeout=30)
            made = sorted(os.listdir(home.home))
            if has_folder:
                orcwin.check(done.returncode == 2 and "not a replay file" in done.stderr,
                             "%s: %d %s" % (name, done.returncode, done.stderr))
                orcwin.check(os.path.isdir(os.path.join(home.game, "save")),
                             name + ": no game folder under HOME")
                orcwin.check(made == [".local", "bad.replay"], "%s: made %s" % (name, made))
            else:
                orcwin.check(done.returncode == 1 and "neither" in done.stderr,
                             "%s: %d %s" % (name, done.returncode, done.stderr))
                orcwin.check(made == ["bad.replay"], "%s: made %s" % (name, made))
        finally:
            shutil.rmtree(home.root, ignore_errors=True)
            shutil.rmtree(home.shots, ignore_errors=True)


def main():
    source_dir, build_dir = (os.path.abspath(arg) for arg in sys.argv[2:4])
    prefix = tempfile.mkdtemp(prefix="orcvale-prefix-")
    homes = []
    try:
        install(build_dir, prefix)
        check_layout(prefix, source_dir, build_dir)
        check_entry_and_page(prefix)
        launcher = os.path.join(prefix, "games/orcvale")
        installed = snapshot(prefix)
        # The second run asks for a cell size of its own, and finds in its folder the links
        # of an earlier launcher to an installation that is gone.
        runs = ((False, ("--seed", "1")), (True, ("--seed", "1", "--cell", "8x14")))
        for with_xdg, args in runs:
            home = Home(with_xdg)
            homes.append(home)
            if with_xdg:
                plant_old_links(home)
            play_installed(launcher, home, args)
            check_player_files(home)
        orcwin.check(snapshot(prefix) == installed, "playing wrote under the prefix")
        check_replay_named_from_here(launcher, homes[1])
        check_data_home_cases(launcher)
        # A player's folder still serves once the installation that made it has moved: the
        # game reads the settings there and toggles the coins back.
        moved = prefix + "-moved"
        os.rename(prefix, moved)
        prefix = moved
        play_installed(os.path.join(moved, "games/orcvale"), homes[0], ("--seed", "2"))
        check_player_files(homes[0], coins="true")
        check_refuses_linked_save(os.path.join(moved, "games/orcvale"), homes[0])
    except orcwin.Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
        for home in homes:
            shutil.rmtree(home.root, ignore_errors=True)
            shutil.rmtree(home.shots, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
