"""Runs the real program under its own Xvfb in a temporary game directory and drives it."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Grevish Orcs"
COLUMNS, ROWS = 80, 50
# Cell backgrounds the tests wait for: the title menu's box, the pop-up's minimum-time bar.
MENU_BOX = (255, 192, 128)
TIME_BAR = (96, 32, 32)
# The pop-up's width in cells, all of which its bar fills once keys are taken.
POPUP_COLUMNS = 50


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout):
    """Calls probe until it gives something true, for at most timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


class Xserver:
    """An Xvfb of our own; it picks a free display number itself and writes it to a pipe."""

    def __init__(self, size="1280x1024"):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        check(number.strip().isdigit(), "Xvfb did not report a display")
        self.display = ":" + number.strip().decode()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class GameDir:
    """A player's game directory: a real save/ folder, links to the shipped data, own orc.cfg."""

    def __init__(self, source_dir, build_dir, config=None):
        self.root = tempfile.mkdtemp(prefix="orcvale-e2e-")
        self.save = os.path.join(self.root, "save")
        os.mkdir(self.save)
        game = os.path.join(source_dir, "game")
        for name in ("text.txt", "rooms", "font.png", "fonts"):
            os.symlink(os.path.join(game, name), os.path.join(self.root, name))
        data = os.path.join(build_dir, "data")
        if os.path.isdir(data):
            os.symlink(data, os.path.join(self.root, "data"))
        if config is not None:
            with open(self.config_path(), "w") as out:
                out.write(config)

    def config_path(self):
        return os.path.join(self.root, "orc.cfg")

    def read_config(self):
        with open(self.config_path()) as cfg:
            return cfg.read()

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


# A fixed seed, so that a failure replays, and the cells the tests' screen readers know.
DEFAULT_ARGS = ("--seed", "1", "--cell", "12x20")


class Game:
    """The program running in a game directory on an X server."""

    def __init__(self, binary, game_dir, xserver, args=DEFAULT_ARGS):
        self.x = xserver
        self.env = dict(os.environ, DISPLAY=xserver.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([binary] + list(args), cwd=game_dir.save, env=self.env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                              text=True, timeout=20)

    def find_window(self):
        found = self.xdotool("search", "--name", "^" + TITLE + "$")
        ids = found.stdout.split()
        return ids[0] if found.returncode == 0 and ids else None

    def await_window(self, timeout=30):
        def probe():
            check(self.proc.poll() is None, "the program ended before its window appeared:\n"
                  + self.output())
            return self.find_window()
        self.window = wait_for("the window", probe, timeout)
        # Without a window manager the keyboard follows the pointer.
        self.xdotool("mousemove", "--window", self.window, "20", "20")
        self.xdotool("windowfocus", self.window)
        return self.window

    def geometry(self):
        """The window's position and size on the screen, in pixels."""
        shown = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in shown.stdout.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def key(self, *names, pause=0.25):
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(pause)

    def screenshot(self, path, attempts=10):
        for _ in range(attempts):
            done = subprocess.run(["import", "-display", self.x.display, "-window",
                                   self.window, "png:" + path], env=self.env,
                                  capture_output=True, timeout=30)
            if done.returncode == 0 and os.path.getsize(path) > 0:
                with open(path, "rb") as shot:
                    return shot.read()
            time.sleep(0.3)
        raise Failure("no screenshot of the window could be taken")

    def cell_rows(self, path):
        """The screenshot's pixels along the middle of each row of cells, and the cell width."""
        from PIL import Image
        self.screenshot(path)
        with Image.open(path) as shot:
            image = shot.convert("RGB")
        cell_w, cell_h = image.width // COLUMNS, image.height // ROWS
        rows = []
        for row in range(ROWS):
            y = row * cell_h + cell_h // 2
            rows.append(list(image.crop((0, y, image.width, y + 1)).getdata()))
        return rows, cell_w

    def wait_screen(self, what, path, shows, timeout=30):
        """Screenshots until shows(rows, cell_w) holds."""
        def probe():
            check(self.proc.poll() is None, "the program ended:\n" + self.output())
            return shows(*self.cell_rows(path))
        return wait_for(what, probe, timeout)

    def await_title_menu(self, path):
        self.wait_screen("the title menu", path,
                         lambda rows, w: sum(r.count(MENU_BOX) for r in rows) >= 20 * w)

    def await_greeting(self, path):
        """Until the greeting's bar is full, that is until it takes keys."""
        self.wait_screen("the greeting to take keys", path,
                         lambda rows, w: any(r.count(TIME_BAR) >= POPUP_COLUMNS * w
                                             for r in rows))

    def settle_screenshot(self, path, timeout=10):
        """A screenshot once two in a row agree, so a frame in the making is not compared."""
        previous = self.screenshot(path)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.3)
            current = self.screenshot(path)
            if current == previous:
                return current
            previous = current
        return previous

    def close_window(self):
        """Asks the window to close once, as a window manager does when its close button is hit."""
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wm_delete.py")
        subprocess.run(["/usr/bin/python3", script, self.x.display, self.window], timeout=20,
                       capture_output=True, check=True)

    def wait_exit(self, timeout=30):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end:\n" + self.output())

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()


def run_one(test, binary, source_dir, build_dir):
    """Runs test(game_dir, game) with a fresh X server and game directory; true when it passes.

    A test's prepare(game_dir), when it has one, runs before the program starts. The game
    directory, with the screenshots taken in it, is kept only when the test fails."""
    xserver = Xserver(getattr(test, "screen", "1280x1024"))
    game_dir = GameDir(source_dir, build_dir, getattr(test, "config", None))
    game = None
    passed = False
    try:
        if hasattr(test, "prepare"):
            test.prepare(game_dir)
        game = Game(binary, game_dir, xserver, getattr(test, "args", DEFAULT_ARGS))
        test(game_dir, game)
        passed = True
    except Failure as failure:
        print("FAILED:", failure)
        if game is not None:
            print(game.output())
        print("screenshots and files kept in", game_dir.root)
    finally:
        if game is not None:
            game.stop()
        xserver.stop()
        if passed:
            game_dir.remove()
    return passed


def main(*tests):
    """The script's body: every test in turn, each with the program started afresh."""
    binary, source_dir, build_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    passed = failed = 0
    for test in tests:
        if run_one(test, binary, source_dir, build_dir):
            passed += 1
        else:
            failed += 1
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)
