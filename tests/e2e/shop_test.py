"""Walking to the village keepers with real keys: arrows from the fletcher, the elder's gossip."""

import collections
import os
import subprocess
import sys
import time

import orcwin
import screen
from screen_text import ScreenReader, wait_text

# The avatar starts on the first free square of the ring around the start grass.
START = (20, 13)
# Squares a walk may use; food ('%') is left alone so nothing is picked up on the way.
WALKABLE = set(',.<;"=&hxQ12345')
# How far around the avatar the drawn squares are matched against the map.
SEARCH_COLUMNS, SEARCH_ROWS = 14, 9
ORTHOGONAL = {(1, 0): "l", (-1, 0): "h", (0, 1): "j", (0, -1): "k"}
WHITE = (255, 255, 255)
KEEPERS = {
    "fletcher": {"colour": screen.PEACH, "home": (12, 20)},
    "elder": {"colour": (0, 196, 0), "home": (12, 7)},
}
# Every villager's colour: the healer's, the smith's and the farmer's too, who may be in the way.
VILLAGERS = [screen.PEACH, (0, 196, 0), (255, 128, 128), (64, 255, 255), (192, 192, 192)]


def load_village(source_dir):
    with open(os.path.join(source_dir, "game", "rooms", "village.map")) as rows:
        return [row.rstrip("\n") for row in rows]


def walkable(village, x, y):
    return 0 <= y < len(village) and 0 <= x < len(village[y]) and village[y][x] in WALKABLE


def path_to(village, start, goals, blocked):
    """The orthogonal steps of a shortest walk from start onto one of goals, or None."""
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        here = queue.popleft()
        if here in goals:
            steps = []
            while came[here] is not None:
                here, step = came[here]
                steps.append(step)
            return steps[::-1]
        for d in ORTHOGONAL:
            there = (here[0] + d[0], here[1] + d[1])
            if there in came or there in blocked or not walkable(village, *there):
                continue
            came[there] = (here, d)
            queue.append(there)
    return None


class Walker:
    """The avatar in the village, its square kept by counting the steps it took."""

    def __init__(self, game, village, shots):
        self.game = game
        self.village = village
        self.shots = shots
        self.pos = START
        self.shape = None
        self.count = 0

    def look(self, name=None, timeout=10):
        """The screen once its world view holds still between two screenshots."""
        path = os.path.join(self.shots, (name or "look-%03d" % self.count) + ".png")
        self.count += 1
        previous = None
        deadline = time.monotonic() + timeout
        while True:
            self.game.screenshot(path)
            current = screen.Screen(path)
            if previous is not None and current.view_pixels() == previous.view_pixels():
                return current
            orcwin.check(time.monotonic() < deadline, "the view did not settle")
            previous = current
            time.sleep(0.2)

    def learn_avatar(self, shot):
        self.shape, colour = shot.glyph(*screen.CENTRE)
        orcwin.check(screen.near(colour, WHITE) and self.shape,
                     "no avatar drawn at the centre of the view")
        # The glyph of each map character, as the start screen shows it.
        seen = collections.defaultdict(collections.Counter)
        for offset, mask in self.masks_around(shot):
            char = self.char_at(START, offset)
            if char and mask:
                seen[char][mask] += 1
        self.char_masks = {char: counts.most_common(1)[0][0] for char, counts in seen.items()}

    def char_at(self, pos, offset):
        x, y = pos[0] + offset[0], pos[1] + offset[1]
        if 0 <= y < len(self.village) and 0 <= x < len(self.village[y]):
            return self.village[y][x]
        return None

    def masks_around(self, shot):
        for dy in range(-SEARCH_ROWS, SEARCH_ROWS + 1):
            for dx in range(-SEARCH_COLUMNS, SEARCH_COLUMNS + 1):
                yield (dx, dy), shot.glyph(screen.CENTRE[0] + dx, screen.CENTRE[1] + dy)[0]

    def locate(self, shot):
        """Where the drawn surroundings fit the map best, near where the steps say: a villager
        may have shoved the avatar aside."""
        masks = [(offset, mask) for offset, mask in self.masks_around(shot) if mask]

        def fit(pos):
            return sum(1 for offset, mask in masks
                       if self.char_masks.get(self.char_at(pos, offset)) == mask)
        near = [(self.pos[0] + dx, self.pos[1] + dy) for dy in range(-2, 3) for dx in range(-2, 3)]
        best = max(near, key=fit)
        return best if fit(best) > fit(self.pos) else self.pos

    def creatures(self, shot):
        """Every square on which a villager is drawn."""
        found = set()
        for colour in VILLAGERS:
            for dx, dy in shot.find_glyphs(self.shape, colour):
                found.add((self.pos[0] + dx, self.pos[1] + dy))
        return found

    def talk_to(self, keeper, tries=120):
        """Walks up to the keeper and bumps into it until its shop menu is open."""
        colour, home = KEEPERS[keeper]["colour"], KEEPERS[keeper]["home"]
        for _ in range(tries):
            shot = self.look()
            if menu_open(shot):
                return shot
            self.pos = self.locate(shot)
            seen = [(self.pos[0] + dx, self.pos[1] + dy)
                    for dx, dy in shot.find_glyphs(self.shape, colour)]
            target = min(seen, key=lambda p: abs(p[0] - home[0]) + abs(p[1] - home[1]),
                         default=home)
            step = (target[0] - self.pos[0], target[1] - self.pos[1])
            if step in ORTHOGONAL:
                self.game.key(ORTHOGONAL[step])
                continue
            goals = {(target[0] + d[0], target[1] + d[1]) for d in ORTHOGONAL}
            steps = path_to(self.village, self.pos, goals, self.creatures(shot))
            if not steps:
                # Someone is in the way; a turn passes and they move on.
                self.game.key("period")
                continue
            self.game.key(ORTHOGONAL[steps[0]])
            self.pos = (self.pos[0] + steps[0][0], self.pos[1] + steps[0][1])
        raise orcwin.Failure("the %s's shop did not open" % keeper)


# Menus and pop-ups are framed in peach; only a menu has its chosen line lit white inside.
def frame(shot):
    """The columns and rows the peach frame spans, or None."""
    cells = shot.filled_cells(screen.PEACH)
    if len(cells) < 20:
        return None
    columns, rows = [c for c, _ in cells], [r for _, r in cells]
    return range(min(columns), max(columns) + 1), range(min(rows), max(rows) + 1)


def lit_inside(shot):
    spans = frame(shot)
    return spans is not None and any(
        c in spans[0] and r in spans[1] for c, r in shot.filled_cells(WHITE))


def popup_open(shot):
    return frame(shot) is not None and not lit_inside(shot)


def menu_open(shot):
    return lit_inside(shot)


def words(text):
    return " ".join(text.split())


def entry_text(source_dir, key):
    """An entry of the shipped text database, its lines joined."""
    lines, inside = [], False
    with open(os.path.join(source_dir, "game", "text.txt")) as database:
        for line in database:
            if inside and line[:1].isspace():
                lines.append(line)
            elif inside:
                break
            inside = inside or line.rstrip("\n") == key
    return words(" ".join(lines))


def popup_text(reader, game):
    """What the pop-up says, its rows joined: the columns inside its frame."""
    rows = reader.read(game)
    return words(" ".join(row[15:65] for row in rows.values()))


def readout(reader, game):
    return [row[:20].strip() for row in reader.read(game, range(2, 22)).values()]


def close_popup(walker):
    """The pop-up ignores keys for its first second; keys are pressed until it is gone."""
    def probe():
        walker.game.key("space")
        return not popup_open(walker.look())
    orcwin.wait_for("the pop-up to close", probe, 20)


def start_playing(game, walker):
    game.await_window()
    game.key("Down", "Return")
    orcwin.wait_for("the greeting", lambda: popup_open(walker.look()), 20)
    close_popup(walker)
    walker.learn_avatar(walker.look("start"))


def test_gossip(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    walker = Walker(game, load_village(os.path.abspath(sys.argv[2])), game_dir.root)
    start_playing(game, walker)

    walker.talk_to("elder")
    menu = walker.look("elder-menu")
    # "No thank you." is chosen first; Home climbs to the cave.
    game.key("Home", "Return")
    orcwin.wait_for("the gossip", lambda: popup_open(walker.look()), 20)
    gossip = walker.look("elder-gossip")
    orcwin.check(gossip.view_pixels() != menu.view_pixels(), "the gossip looks like the menu")
    # The tale as the database tells it, wrapped across the pop-up's rows.
    said = popup_text(reader, game)
    tale = entry_text(sys.argv[2], "gossip::intro")
    for sentence in (tale[:60], tale[-40:]):
        orcwin.check(sentence in said, "%r is not in the pop-up:\n%s" % (sentence, said))
    close_popup(walker)

    walker.talk_to("fletcher")
    walker.look("fletcher-menu")
    # Enter at once is "No thank you.": the menu closes and nothing is bought.
    game.key("Return")
    orcwin.wait_for("the menu to close", lambda: not menu_open(walker.look()), 20)

    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


# A saved game in which the avatar has a purse and a (broken) long bow; the coin stack without
# its animation.
GOLD = 105
SETTINGS = """coins
{
    dynamic = false
}
"""


def write_save(game_dir, gold=GOLD):
    helper = os.path.join(os.path.abspath(sys.argv[3]), "tests", "e2e", "e2e_make_save")
    made = subprocess.run([helper, os.path.join(game_dir.root, "rooms"),
                           os.path.join(game_dir.save, "orc.sav"), "shop", str(gold)],
                          capture_output=True, text=True, timeout=60)
    orcwin.check(made.returncode == 0, "no saved game was written: " + made.stderr)


def coin_rows(shot):
    """How many rows of the coin stack are lit, from the bottom: while it is not animated, a row
    for every 20 coins or part of 20 (the 48 rows hold 960)."""
    x = 10 * shot.cell_w
    lit = [y for y in range(2 * shot.cell_h, screen.ROWS * shot.cell_h)
           if shot.pixel(x, y) != (0, 0, 0)]
    return len(lit) / shot.cell_h


def rows_for(coins):
    return -(-coins // 20)


def buy(walker, keys, name):
    walker.talk_to("fletcher")
    walker.game.key(*keys)
    orcwin.wait_for("the menu to close", lambda: not menu_open(walker.look()), 20)
    return walker.look(name)


def test_buying(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    walker = Walker(game, load_village(os.path.abspath(sys.argv[2])), game_dir.root)
    start_playing(game, walker)
    purse = [GOLD, GOLD - 6, GOLD - 6 - 40]
    rows = coin_rows(walker.look("with-purse"))
    orcwin.check(rows == rows_for(purse[0]), "%s rows of coins at the start" % rows)
    orcwin.check("No ranged weapon" in readout(reader, game), "the broken bow is in use")

    # The arrows are the first offer; "No thank you." is chosen when the menu opens.
    rows = coin_rows(buy(walker, ("Home", "Return"), "arrows"))
    orcwin.check(rows == rows_for(purse[1]), "%s rows of coins after the arrows" % rows)
    # The bow's repair comes next: then the arrows show beside the bow in the read-out.
    rows = coin_rows(buy(walker, ("Home", "Down", "Return"), "repaired"))
    orcwin.check(rows == rows_for(purse[2]), "%s rows of coins after the repair" % rows)
    shown = readout(reader, game)
    orcwin.check("Long bow [12]" in shown, "the read-out says:\n" + "\n".join(shown))

    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


# Fewer coins than the arrows cost.
SHORT = 3


def test_too_little_gold(game_dir, game):
    reader = ScreenReader(os.path.join(game_dir.root, "font.png"))
    walker = Walker(game, load_village(os.path.abspath(sys.argv[2])), game_dir.root)
    start_playing(game, walker)
    rows = coin_rows(walker.look("short-purse"))
    buy(walker, ("Home", "Return"), "refused")
    said = "You lack sufficient gold, having only %d coins." % SHORT
    wait_text(reader, game, said, range(40, 50), "the refusal")
    after = coin_rows(walker.look("after-refusal"))
    orcwin.check(after == rows, "%s rows of coins before, %s after" % (rows, after))
    orcwin.check("No ranged weapon" in readout(reader, game), "arrows or a bow came for nothing")

    game.key("Q")
    status = game.wait_exit()
    orcwin.check(status == 0, "status %d" % status)


test_buying.prepare = write_save
test_buying.config = SETTINGS
test_too_little_gold.prepare = lambda game_dir: write_save(game_dir, SHORT)
test_too_little_gold.config = SETTINGS

if __name__ == "__main__":
    orcwin.main(test_gossip, test_buying, test_too_little_gold)
