#!/usr/bin/python3
"""Measures what a player feels in the real window: key-to-screen times, CPU, memory.

Run by hand, never as a test: /usr/bin/python3 tools/frame_latency.py build/plain/orcvale

It starts the program under an Xvfb of its own (software GL, as on a machine without a
graphics card) in a temporary game folder, presses keys through XTest and polls the window's
pixels through Xlib until they change. It prints the medians of a step, of the help and of the
message history, the CPU of the whole process while keys come at the autorepeat rate, each
moving the avatar, and the resident memory in play.
"""

import argparse
import os
import random
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

import orcwin  # noqa: E402  (the window tests' X server, game folder and program runner)
from Xlib import X, XK, display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

# X's own autorepeat: 25 keys a second once a key is held.
AUTOREPEAT_HZ = 25
# What a change has to show up within; longer counts as a miss.
CHANGE_TIMEOUT = 2.0
# Libraries of the GL stack, whose resident pages are counted apart.
GL_LIBRARIES = ("libLLVM", "_dri.so", "libGL", "libglapi", "libgallium", "libEGL", "libgbm",
                "libdrm")


class Window:
    """The game's window, seen and typed into through the X server's own protocol."""

    def __init__(self, display_name, window_id):
        self.d = xdisplay.Display(display_name)
        self.w = self.d.create_resource_object("window", int(window_id))
        geometry = self.w.get_geometry()
        self.width, self.height = geometry.width, geometry.height
        # Without a window manager the keyboard follows the pointer.
        self.w.warp_pointer(20, 20)
        self.w.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.d.sync()

    def pixels(self):
        return self.w.get_image(0, 0, self.width, self.height, X.ZPixmap, 0xffffffff).data

    def keycode(self, name):
        return self.d.keysym_to_keycode(XK.string_to_keysym(name))

    def press(self, name, modifier=None):
        """Presses and releases a key (with a modifier held); returns when the server has it."""
        held = self.keycode(modifier) if modifier else None
        code = self.keycode(name)
        if held:
            xtest.fake_input(self.d, X.KeyPress, held)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        if held:
            xtest.fake_input(self.d, X.KeyRelease, held)
        self.d.sync()

    def await_change(self, before, timeout=CHANGE_TIMEOUT):
        """Polls until the window differs from before; the new pixels, or None on a time-out."""
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            now = self.pixels()
            if now != before:
                return now
        return None

    def settle(self, quiet=0.15, timeout=3.0):
        """The pixels once they have not changed for quiet seconds."""
        deadline = time.perf_counter() + timeout
        shown = self.pixels()
        since = time.perf_counter()
        while time.perf_counter() < deadline:
            now = self.pixels()
            if now != shown:
                shown, since = now, time.perf_counter()
            elif time.perf_counter() - since >= quiet:
                break
            time.sleep(0.005)
        return shown


# The border of every pop-up and menu, as the window's pixels hold it (blue, green, red).
PEACH_PIXEL = bytes([128, 192, 255])


# Pixels of it that show a menu or pop-up in the middle of the window, where the bars' own
# colours (which pass through the same shade) never are.
MENU_PIXELS = 16


def shows_menu(window):
    cell_w, cell_h = window.width // 80, window.height // 50
    data = window.w.get_image(20 * cell_w, 10 * cell_h, 40 * cell_w, 30 * cell_h, X.ZPixmap,
                              0xffffffff).data
    found, at = 0, data.find(PEACH_PIXEL)
    while at >= 0 and found < MENU_PIXELS:
        if at % 4 == 0:
            found += 1
        at = data.find(PEACH_PIXEL, at + 1)
    return found >= MENU_PIXELS


def dismiss_menus(window):
    """Closes a pop-up or menu that a step opened (a villager's shop, a word from the game)."""
    for _ in range(5):
        window.settle()
        if not shows_menu(window):
            return
        window.press("Escape")


def timed_press(window, name, modifier=None, before=None):
    """Milliseconds from the key press to the first changed frame, or None."""
    if before is None:
        before = window.settle()
    # A random phase against the game's frames, as a player's keys have.
    time.sleep(random.uniform(0.0, 1.0 / 60))
    start = time.perf_counter()
    window.press(name, modifier)
    changed = window.await_change(before)
    return None if changed is None else (time.perf_counter() - start) * 1000


def measure(label, samples, press):
    times, misses = [], 0
    for i in range(samples):
        ms = press(i)
        if ms is None:
            misses += 1
        else:
            times.append(ms)
    return label, times, misses


def steps(window, samples):
    # East and west in turn, so every key moves the avatar and it stays where it started.
    def once(i):
        ms = timed_press(window, "l" if i % 2 == 0 else "h")
        dismiss_menus(window)
        return ms
    return measure("a step, key press to screen", samples, once)


def popup(window, samples, label, name, modifier=None):
    def once(_):
        dismiss_menus(window)
        before = window.settle()
        ms = timed_press(window, name, modifier, before)
        # A text longer than the pop-up takes a key a page.
        for _ in range(10):
            window.press("Escape")
            if window.settle() == before:
                break
        return ms
    return measure(label, samples, once)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields, counted from after the command name.
    return int(fields[11]) + int(fields[12])


def cpu_share(pid, seconds, act):
    """The process's CPU (all its threads) over seconds of act(), in percent of one core."""
    hz = os.sysconf("SC_CLK_TCK")
    ticks = cpu_ticks(pid)
    start = time.perf_counter()
    act(start + seconds)
    elapsed = time.perf_counter() - start
    return 100.0 * (cpu_ticks(pid) - ticks) / hz / elapsed


def held_keys(window, until):
    period = 1.0 / AUTOREPEAT_HZ
    due = time.perf_counter()
    i = 0
    while due < until:
        window.press("l" if i % 2 == 0 else "h")
        i += 1
        if i % AUTOREPEAT_HZ == 0 and shows_menu(window):
            window.press("Escape")
        due += period
        time.sleep(max(0.0, due - time.perf_counter()))


def idle(until):
    time.sleep(max(0.0, until - time.perf_counter()))


def memory(pid):
    """Resident memory in kB, and the part of it in the GL stack's libraries."""
    rss = gl = 0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    mapping = ""
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            parts = line.split()
            if parts and "-" in parts[0] and len(parts) >= 5:
                mapping = parts[5] if len(parts) > 5 else ""
            elif parts and parts[0] == "Rss:" and any(lib in mapping for lib in GL_LIBRARIES):
                gl += int(parts[1])
    return rss, gl


def gl_in_use(pid):
    """Which GL driver the process has loaded, and its rasterizer threads."""
    with open("/proc/%d/maps" % pid) as maps:
        drivers = sorted({os.path.basename(line.split()[-1]) for line in maps
                          if line.rstrip().endswith("_dri.so")})
    names = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as comm:
                names.append(comm.read().strip())
        except OSError:
            pass
    rasterizers = sum(1 for name in names if name.startswith(("llvmpipe", "softpipe")))
    return drivers, rasterizers, len(names)


def start_playing(game, shots):
    game.await_window()
    game.await_title_menu(os.path.join(shots, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(shots, "greeting.png"))
    game.key("space")


def row(label, times, misses):
    if not times:
        return "| %s | no change seen (%d misses) |" % (label, misses)
    text = "| %s | %.1f ms | %.1f-%.1f ms, %d samples" % (
        label, statistics.median(times), min(times), max(times), len(times))
    if misses:
        text += ", %d misses" % misses
    return text + " |"


def report(game, window, samples, seconds):
    pid = game.proc.pid
    measured = [steps(window, samples),
                popup(window, max(5, samples // 2), "the help pop-up", "question", "Shift_L"),
                popup(window, max(5, samples // 2), "the message history", "p", "Control_L")]
    dismiss_menus(window)
    idle_cpu = cpu_share(pid, 2.0, idle)
    keys_cpu = cpu_share(pid, seconds, lambda until: held_keys(window, until))
    window.settle()
    rss, gl = memory(pid)
    drivers, rasterizers, threads = gl_in_use(pid)

    print("| what | median | spread |")
    print("|---|---|---|")
    for label, times, misses in measured:
        print(row(label, times, misses))
    print("| keys at %d a second, each moving the avatar: CPU of the whole process | %.0f %% "
          "of a core | idle: %.0f %% |" % (AUTOREPEAT_HZ, keys_cpu, idle_cpu))
    print("| resident memory in play | %.1f MB | %.1f MB of it in GL libraries |"
          % (rss / 1024, gl / 1024))
    print()
    print("GL drivers loaded: %s; rasterizer threads: %d of %d"
          % (", ".join(drivers) or "none", rasterizers, threads))
    for line in game.output().splitlines():
        if "seed" in line.lower() or "Frames are drawn" in line:
            print("program:", line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", help="the orcvale program to measure")
    parser.add_argument("--samples", type=int, default=30, help="steps timed (pop-ups: half)")
    parser.add_argument("--seconds", type=float, default=5.0, help="of keys for the CPU figure")
    parser.add_argument("--cell", default="12x20", help="the cell size the game is run with")
    parser.add_argument("--screen", default="1280x1024", help="the X server's screen")
    parser.add_argument("--config", help="an orc.cfg to start from")
    args = parser.parse_args()

    binary = os.path.abspath(args.binary)
    config = open(args.config).read() if args.config else None
    xserver = orcwin.Xserver(args.screen)
    game_dir = orcwin.GameDir(SOURCE_DIR, os.path.dirname(binary), config)
    game = None
    try:
        game = orcwin.Game(binary, game_dir, xserver, ("--seed", "1", "--cell", args.cell))
        start_playing(game, game_dir.root)
        window = Window(xserver.display, game.window)
        report(game, window, args.samples, args.seconds)
    except orcwin.Failure as failure:
        print("failed:", failure, file=sys.stderr)
        if game is not None:
            print(game.output(), file=sys.stderr)
        sys.exit(1)
    finally:
        if game is not None:
            game.stop()
        xserver.stop()
        game_dir.remove()


if __name__ == "__main__":
    main()
