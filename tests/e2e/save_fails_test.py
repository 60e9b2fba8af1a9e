"""A save that fails on quitting is told in the window and the game goes on; quitting without
saving takes a second yes and ends with a non-zero status; a saved game that cannot be read is
told at start with the name it is kept under."""

import os
import stat
import subprocess

import orcwin
from screen_text import ScreenReader, joined

# Where the pop-ups stand.
POPUP = range(0, 50)
# The status of a program that ended without saving the game it played.
GAME_LOST = 3


def reader(game_dir):
    return ScreenReader(os.path.join(game_dir.root, "font.png"))


def wait_text(game, game_dir, text, what, shot):
    shown = reader(game_dir)

    def probe():
        orcwin.check(game.proc.poll() is None, "the program ended:\n" + game.output())
        return text in joined(shown.read(game, POPUP))
    try:
        orcwin.wait_for(what, probe, 20)
    except orcwin.Failure:
        raise orcwin.Failure("%s: %r not on the screen:\n%s" % (
            what, text, "\n".join(shown.read(game, POPUP).values())))
    game.screenshot(os.path.join(game_dir.root, shot))


def into_play(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    game.key("Down", "Return")
    game.await_greeting(game_dir.root + "/greeting.png")
    game.key("space")


def save_path(game_dir):
    return os.path.join(game_dir.save, "orc.sav")


def still_playing(game, game_dir, shot):
    """The pop-up gone and the game running: a step is taken and the window stays."""
    game.key("Escape")
    game.key("l")
    game.settle_screenshot(os.path.join(game_dir.root, shot))
    orcwin.check(game.proc.poll() is None, "the program ended:\n" + game.output())


def folder_in_the_way_at_q(game_dir, game):
    into_play(game_dir, game)
    os.mkdir(save_path(game_dir))
    game.key("Q")
    wait_text(game, game_dir, "Your game could not be saved in save/orc.sav", "the pop-up",
              "failed-q.png")
    wait_text(game, game_dir, "Is a directory", "the reason", "failed-q.png")
    still_playing(game, game_dir, "after-q.png")
    os.rmdir(save_path(game_dir))
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d after a save that worked" % status)
    orcwin.check(os.path.isfile(save_path(game_dir)), "orc.sav was not written")


def closed_window_then_quit_unsaved(game_dir, game):
    into_play(game_dir, game)
    os.mkdir(save_path(game_dir))
    game.close_window()
    wait_text(game, game_dir, "Your game could not be saved", "the pop-up", "failed-close.png")
    game.key("q")
    wait_text(game, game_dir, "Quit without saving?", "the second question", "lose-it.png")
    game.key("y")
    status = game.wait_exit()
    orcwin.check(status == GAME_LOST, "status %d after quitting without saving" % status)
    orcwin.check(os.path.isdir(save_path(game_dir)), "the folder in the way was written over")


def closed_window_kept_open(game_dir, game):
    into_play(game_dir, game)
    os.mkdir(save_path(game_dir))
    game.close_window()
    wait_text(game, game_dir, "Your game could not be saved", "the pop-up", "failed-close.png")
    still_playing(game, game_dir, "after-close.png")
    # A second request to close tries the save again.
    os.rmdir(save_path(game_dir))
    game.close_window()
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d after a save that worked" % status)
    orcwin.check(os.path.isfile(save_path(game_dir)), "orc.sav was not written")


def title_menu_quit(game_dir, game):
    game.await_window()
    game.await_title_menu(game_dir.root + "/title.png")
    os.mkdir(save_path(game_dir))
    game.key("Down", "Down", "Down", "Down", "Return")
    wait_text(game, game_dir, "Your game could not be saved", "the pop-up", "failed-title.png")
    os.rmdir(save_path(game_dir))
    game.key("s")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d after saving again" % status)
    orcwin.check(os.path.isfile(save_path(game_dir)), "orc.sav was not written")


def full_folder(game_dir, game):
    into_play(game_dir, game)
    filler = os.path.join(game_dir.save, "filler")
    fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(fd, b"\0" * 512) > 0:
            pass
    except OSError:
        pass
    finally:
        os.close(fd)
    game.key("Q")
    wait_text(game, game_dir, "No space left on device", "the pop-up", "failed-full.png")
    still_playing(game, game_dir, "after-full.png")
    os.remove(filler)
    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d after space was freed" % status)
    orcwin.check(os.path.isfile(save_path(game_dir)), "orc.sav was not written")


def mount_small_folder(game_dir):
    """The save folder a small file system of its own, or a line saying why it is not tried."""
    if os.geteuid() != 0:
        print("the full folder is not tried: mounting needs root")
        return False
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", game_dir.save],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print("the full folder is not tried: mount failed: " + done.stderr.strip())
        return False
    return True


def full_folder_when_mounted(game_dir, game):
    if not game_dir.mounted:
        game.stop()
        return
    try:
        full_folder(game_dir, game)
    finally:
        game.stop()
        subprocess.run(["umount", game_dir.save], capture_output=True)


def prepare_mount(game_dir):
    game_dir.mounted = mount_small_folder(game_dir)


full_folder_when_mounted.prepare = prepare_mount


def unreadable_save_told_at_start(game_dir, game):
    game.await_window()
    # The pop-up's lines are read with the map beside them, so each is looked for alone.
    wait_text(game, game_dir, "Your saved game could not be read (not a regular",
              "the pop-up at start", "told-at-start.png")
    wait_text(game, game_dir, "file); it is kept as save/orc.sav.damaged.1.", "the name kept",
              "told-at-start.png")
    with open(os.path.join(game_dir.save, "orc.sav.damaged"), "rb") as older:
        orcwin.check(older.read() == b"an older damaged save", "the older damaged save changed")
    orcwin.check(stat.S_ISFIFO(os.lstat(save_path(game_dir) + ".damaged.1").st_mode),
                 "the pipe was not kept aside")
    game.key("space")
    game.await_title_menu(game_dir.root + "/title.png")
    game.close_window()
    orcwin.check(game.wait_exit() == 0, "the program did not end with status 0")
    orcwin.check("it is kept as orc.sav.damaged.1" in game.output(),
                 "standard error did not name the new place:\n" + game.output())


def prepare_pipe(game_dir):
    with open(os.path.join(game_dir.save, "orc.sav.damaged"), "wb") as older:
        older.write(b"an older damaged save")
    os.mkfifo(save_path(game_dir))


unreadable_save_told_at_start.prepare = prepare_pipe


if __name__ == "__main__":
    orcwin.main(folder_in_the_way_at_q, closed_window_then_quit_unsaved, closed_window_kept_open,
                title_menu_quit, full_folder_when_mounted, unreadable_save_told_at_start)
