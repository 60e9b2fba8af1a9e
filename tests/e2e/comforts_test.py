"""The comforts with real keys and the real mouse: "R" asks first, the character screen gives
the numbers, "o" walks many steps on one key, the pointer describes a square and a click walks
there, and a death writes the record of the game naming what killed."""

import os
import re
import subprocess
import sys
import time

import orcwin
import savegame
from screen_text import ScreenReader, joined

MESSAGE_ROWS = range(40, 50)
CELL_W, CELL_H = 12, 20


def read_text(reader, game, rows=range(50)):
    return joined(reader.read(game, rows))


def await_text(reader, game, text, what, rows=range(50), timeout=20):
    """Reads the rows until text is among them, without a key."""
    def probe():
        return text in read_text(reader, game, rows)
    try:
        orcwin.wait_for(what, probe, timeout)
    except orcwin.Failure:
        raise orcwin.Failure("%s: %r not on the screen:\n%s" % (
            what, text, "\n".join(reader.read(game, rows).values())))


def start_playing(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    game.key("space")
    return reader


def turns_played(reader, game):
    """Opens the character screen, reads its turns and closes it."""
    game.key("C")
    await_text(reader, game, "Turns played", "the character screen")
    found = re.search(r"Turns played\s+(\d+)", read_text(reader, game))
    game.key("space")
    await_gone(reader, game, "Turns played", "the character screen to close")
    return int(found.group(1))


def await_gone(reader, game, text, what):
    orcwin.wait_for(what, lambda: text not in read_text(reader, game), 20)


def settle(game, path):
    """Until the screen stops changing: a walk of many steps has ended."""
    return game.settle_screenshot(path, timeout=60)


def comforts(game_dir, game):
    reader = start_playing(game_dir, game)
    shots = game_dir.root

    # "R" then "n" keeps the game: no greeting of a new one follows.
    game.key("R")
    await_text(reader, game, "Give up this game and start a new one?", "the question of R")
    game.key("n")
    await_gone(reader, game, "Give up this game", "the question to close")
    time.sleep(1.5)
    orcwin.check("The well froze" not in read_text(reader, game), "R then n started a new game")
    orcwin.check(game.output().count("the seed of this game") == 1,
                 "R then n built a new level:\n" + game.output())

    # The numbers, and the seed of this new game.
    game.key("C")
    await_text(reader, game, "50 of 50", "health as numbers on the character screen")
    sheet = read_text(reader, game)
    for wanted in ("Health", "Mana", "Gold", "Depth", "Orcs left", "--seed 1 plays it again"):
        orcwin.check(wanted in sheet, "the character screen lacks %r:\n%s" % (wanted, sheet))
    game.key("space")
    await_gone(reader, game, "Orcs left", "the character screen to close")
    start = turns_played(reader, game)

    # One "o" walks on by itself until something stops it.
    before = settle(game, os.path.join(shots, "before-explore.png"))
    game.key("o")
    after = settle(game, os.path.join(shots, "after-explore.png"))
    orcwin.check(after != before, "o did not walk")
    explored = turns_played(reader, game)
    orcwin.check(explored - start > 3, "one o walked %d turns" % (explored - start))

    # The pointer on a square says what is there, without a turn; a click walks there.
    game.xdotool("mousemove", "--window", game.window, str(44 * CELL_W + 6), str(20 * CELL_H + 10))
    await_text(reader, game, "You see", "the square under the pointer described", MESSAGE_ROWS)
    orcwin.check(turns_played(reader, game) == explored, "looking took a turn")
    game.xdotool("click", "1")
    settle(game, os.path.join(shots, "after-click.png"))
    clicked = turns_played(reader, game)
    orcwin.check(clicked - explored >= 2, "the click walked %d turns" % (clicked - explored))

    game.key("Q")
    orcwin.check(game.wait_exit() == 0, "the game did not end with status 0")


def morgue_files(game_dir):
    folder = os.path.join(game_dir.root, "morgue")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def death_writes_its_record(game_dir, first):
    # A game saved with 1 health left and a trap under every square of the room.
    start_playing(game_dir, first)
    first.key("Q")
    orcwin.check(first.wait_exit() == 0, "the first game did not end with status 0")
    savegame.on_the_brink(os.path.join(game_dir.save, "orc.sav"))
    game = orcwin.Game(os.path.abspath(sys.argv[1]), game_dir, first.x)
    try:
        dies_on_a_trap(game_dir, game)
    finally:
        game.stop()


def dies_on_a_trap(game_dir, game):
    game.await_window()
    game.await_title_menu(os.path.join(game_dir.root, "title.png"))
    game.key("Down", "Return")
    game.await_greeting(os.path.join(game_dir.root, "greeting.png"))
    game.key("space")
    # The first step that springs a trap kills; one key a probe, none once it wrote.
    steps = iter(("l", "h", "j", "k") * 20)

    def written():
        if not morgue_files(game_dir):
            game.key(next(steps), pause=0.2)
        return morgue_files(game_dir)
    names = orcwin.wait_for("the record of the death", written, 60)
    orcwin.check(len(names) == 1 and re.fullmatch(r"orcvale-\d{8}-\d{6}\.txt", names[0]),
                 "the morgue holds %r" % names)
    with open(os.path.join(game_dir.root, "morgue", names[0])) as record:
        text = record.read()
    ending = re.search(r"Ending\s+(.*)", text)
    orcwin.check(ending and re.match(r"Killed by an? \w.* trap\.", ending.group(1)),
                 "the ending names no trap:\n" + text)
    for section in ("The character", "Equipment", "Pack", "Mana spent", "Last messages",
                    "The view at the end"):
        orcwin.check("\n%s\n" % section in text, "the record lacks %r" % section)
    orcwin.check("the record of this game is morgue/" + names[0] in game.output(),
                 "the game did not say where it wrote:\n" + game.output())


if __name__ == "__main__":
    orcwin.main(comforts, death_writes_its_record)
