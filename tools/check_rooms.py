#!/usr/bin/env python3
"""Checks the room fragment files in game/rooms: format, link runs, portal seeds and reachability."""

import os
import sys
from collections import deque

MAX_LINE = 499
MIN_RUN = 3

# Direction codes: 0 south, 1 east, 2 north, 3 west (y grows downwards).
DIRS = [(0, 1), (1, 0), (0, -1), (-1, 0)]
DIR_NAMES = ["south", "east", "north", "west"]

# Map character -> (tile name in a dungeon room, tile name in a village room).
CHAR_TILES = {
    " ": "INVALID", "#": "WALL", ".": "FLOOR", ",": "GRASS_B", "<": "GRASS",
    ";": "SNOW", '"': "FIELD", "=": "BRIDGE", "~": "WATER", "&": "FOREST",
    "^": "MOUNTAIN_C", "V": "ICYMOUNTAIN", "W": "SNOWYPASS", "S": "SECRETDOOR",
    "x": "DOOR", "h": "CHAIR", "O": "TABLE", "K": "STATUE", "_": "ALTAR",
    "Q": "SACREDISLE", "P": "USERPROTOPORTAL", "$": "FLOOR", "%": "FLOOR",
    "(": "FLOOR", "A": "FLOOR", "1": "FLOOR", "2": "FLOOR", "3": "FLOOR",
    "4": "FLOOR", "5": "FIELD",
}
VILLAGE_ONLY = {"+": "MOUNTAIN", "*": "FORGE"}
DUNGEON_ONLY = {"+": "PROTOPORTAL", "*": "COOKFIRE"}

WALKABLE = {
    "NONE", "STATUE", "ALTAR", "FLOOR", "CHAIR", "DOWNSTAIRS", "GRASS", "SNOW",
    "PATH", "GRASS_B", "SACREDISLE", "FIELD", "DEADFIELD", "PORTAL",
    "ORANGEPORTAL", "BLUEPORTAL", "DOOR", "BRIDGE", "ICE", "FOREST", "DEADTREES",
}

LINK_BEHIND = {"FLOOR", "GRASS_B"}
USER_BEHIND = {"FLOOR", "GRASS_B", "FOREST"}


class Fragment:
    """A fragment grid as the game reads it: the drawing inside a one-square blank border."""

    def __init__(self, path, village):
        self.path = path
        self.village = village
        self.errors = []
        self.rows = self._read(path)
        self.height = len(self.rows)
        self.width = len(self.rows[0]) if self.rows else 0

    def _read(self, path):
        with open(path, "rb") as f:
            raw = f.read().decode("latin-1")
        lines = []
        for line in raw.split("\n"):
            if len(line) > MAX_LINE:
                self.errors.append("line longer than %d characters" % MAX_LINE)
            line = line.split("\r")[0]
            if "\t" in line:
                self.errors.append("tab character in a line")
            if line:
                lines.append(line)
        drawn = [i for i, l in enumerate(lines) if l.strip()]
        if not drawn:
            self.errors.append("empty or blank fragment")
            return []
        lines = lines[drawn[0]:drawn[-1] + 1]
        left = min(len(l) - len(l.lstrip()) for l in lines if l.strip())
        right = max(len(l.rstrip()) - 1 for l in lines if l.strip())
        for n, l in enumerate(lines):
            if len(l) < right + 1:
                self.errors.append("short line %d of the drawing" % (n + 1))
        width = right - left + 3
        grid = [" " * width]
        for l in lines:
            grid.append(" " + l[left:right + 1].ljust(right - left + 1) + " ")
        grid.append(" " * width)
        return grid

    def char(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.rows[y][x]
        return " "

    def tile(self, x, y):
        c = self.char(x, y)
        table = VILLAGE_ONLY if self.village else DUNGEON_ONLY
        return table.get(c) or CHAR_TILES.get(c, "INVALID")

    def walkable(self, x, y):
        return self.tile(x, y) in WALKABLE

    def squares(self):
        for y in range(self.height):
            for x in range(self.width):
                yield x, y

    def seeds(self, d, tiles, behind):
        """Squares of the given tiles facing d: blank beyond, an accepted tile behind."""
        dx, dy = DIRS[d]
        found = []
        for x, y in self.squares():
            if self.tile(x, y) not in tiles:
                continue
            if self.tile(x + dx, y + dy) != "INVALID":
                continue
            if not (0 <= x - dx < self.width and 0 <= y - dy < self.height):
                continue
            if self.tile(x - dx, y - dy) in behind:
                found.append((x, y))
        return found


def flood(frag, starts, passable):
    seen = set()
    todo = deque(s for s in starts if passable(*s))
    seen.update(todo)
    while todo:
        x, y = todo.popleft()
        for dx, dy in DIRS:
            n = (x + dx, y + dy)
            if n not in seen and passable(*n):
                seen.add(n)
                todo.append(n)
    return seen


def unknown_chars(frag):
    known = set(CHAR_TILES) | set(VILLAGE_ONLY)
    bad = sorted({c for row in frag.rows for c in row if c not in known})
    return ["unknown map character %r" % c for c in bad]


def check_enclosed(frag):
    """Walkable squares must be closed off from the blank outside, diagonals included."""
    for x, y in frag.squares():
        if not frag.walkable(x, y):
            continue
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if frag.tile(x + dx, y + dy) == "INVALID":
                    return ["%r at %d,%d lies open to the outside" % (frag.char(x, y), x - 1, y - 1)]
    return []


def check_runs(frag):
    """Every '+' lies in a straight run along one outer wall; each wall direction has a run."""
    errors = []
    facing = {}
    for d in range(4):
        for s in frag.seeds(d, {"PROTOPORTAL"}, LINK_BEHIND):
            facing.setdefault(s, []).append(d)
    for (x, y), ds in facing.items():
        if len(ds) > 1:
            errors.append("'+' at %d,%d faces several ways" % (x - 1, y - 1))
    for x, y in frag.squares():
        if frag.tile(x, y) == "PROTOPORTAL" and (x, y) not in facing:
            errors.append("'+' at %d,%d lacks blank beyond or floor behind" % (x - 1, y - 1))
    runs = {d: [] for d in range(4)}
    done = set()
    for (x, y), ds in sorted(facing.items(), key=lambda i: (i[0][1], i[0][0])):
        d = ds[0]
        if (x, y) in done:
            continue
        ax, ay = DIRS[(d + 1) & 3]
        while frag.tile(x + ax, y + ay) == "PROTOPORTAL":
            x, y = x + ax, y + ay
        run = []
        while frag.tile(x, y) == "PROTOPORTAL":
            run.append((x, y))
            x, y = x - ax, y - ay
        done.update(run)
        if any(facing.get(s) != [d] for s in run):
            errors.append("run at %d,%d is not straight along one %s wall"
                          % (run[0][0] - 1, run[0][1] - 1, DIR_NAMES[d]))
        runs[d].append(run)
    for d in range(4):
        if not runs[d]:
            errors.append("no '+' run on the %s wall" % DIR_NAMES[d])
        for run in runs[d]:
            if len(run) < MIN_RUN:
                errors.append("%s run at %d,%d has only %d squares"
                              % (DIR_NAMES[d], run[0][0] - 1, run[0][1] - 1, len(run)))
    return errors, runs


def behind(run, d):
    dx, dy = DIRS[d]
    return [(x - dx, y - dy) for x, y in run]


def check_reach(frag, starts, what):
    """All walkable squares reachable from the starts; secret doors count as doors once found."""
    errors = []
    plain = flood(frag, starts[:1], frag.walkable)
    found = flood(frag, starts[:1],
                  lambda x, y: frag.walkable(x, y) or frag.tile(x, y) == "SECRETDOOR")
    for x, y in frag.squares():
        if frag.walkable(x, y) and (x, y) not in found:
            errors.append("%r at %d,%d cannot be reached from %s"
                          % (frag.char(x, y), x - 1, y - 1, what))
            break
    for s in starts:
        if s not in plain:
            errors.append("%s: %d,%d is cut off from %d,%d without secret doors"
                          % (what, s[0] - 1, s[1] - 1, starts[0][0] - 1, starts[0][1] - 1))
            break
    return errors


def check_dungeon(frag):
    errors, runs = check_runs(frag)
    starts = [b for d in range(4) for run in runs[d] for b in behind(run, d)]
    if starts:
        errors += check_reach(frag, starts, "the link runs")
    chars = {c for row in frag.rows for c in row}
    for c, what in (("$", "gold"), ("%", "food"), ("(", "item"), ("A", "creature")):
        if c not in chars:
            errors.append("no %s mark %r" % (what, c))
    for c in "<12345PQWV":
        if c in chars:
            errors.append("village character %r in a dungeon room" % c)
    w, h = frag.width - 2, frag.height - 2
    if not (7 <= min(w, h) and max(w, h) <= 32):
        errors.append("size %d x %d outside the dungeon range" % (w, h))
    return errors


def snow_region(frag):
    """Squares the snowy pass can spread over: snow or grass joined to a pass square."""
    return flood(frag, [s for s in frag.squares() if frag.tile(*s) == "SNOWYPASS"],
                 lambda x, y: frag.tile(x, y) in ("SNOWYPASS", "SNOW", "GRASS_B"))


def check_village(frag):
    errors = []
    chars = {c for row in frag.rows for c in row}
    for c, what in (("<", "start grass"), ('"', "field"), ("*", "forge"), ("~", "water"),
                    ("=", "bridge"), ("&", "forest"), ("^", "mountain"), ("V", "icy mountain"),
                    ("Q", "sacred isle"), ("W", "snowy pass"), ("x", "door"), ("h", "chair"),
                    ("O", "table"), ("#", "house wall")):
        if c not in chars:
            errors.append("no %s %r" % (what, c))
    for c in "12345":
        n = sum(row.count(c) for row in frag.rows)
        if n != 1:
            errors.append("villager %r appears %d times" % (c, n))
    if "A" in chars:
        errors.append("creature mark 'A' in the village")
    passes = [s for s in frag.squares() if frag.tile(*s) == "SNOWYPASS"]
    if passes and not any(frag.tile(x + dx, y + dy) in ("SNOW", "GRASS_B")
                          for x, y in passes for dx, dy in DIRS):
        errors.append("no snow or grass beside the snowy pass")
    starts = []
    for d in (1, 3):
        s = frag.seeds(d, {"MOUNTAIN"}, LINK_BEHIND)
        if not s:
            errors.append("no '+' link seed on the %s wall" % DIR_NAMES[d])
        starts += behind(s, d)
    for d in range(4):
        s = frag.seeds(d, {"USERPROTOPORTAL"}, USER_BEHIND)
        if not s:
            errors.append("no 'P' facing %s" % DIR_NAMES[d])
        starts += behind(s, d)
    grass = [s for s in frag.squares() if frag.tile(*s) == "GRASS"]
    if grass and not any(frag.walkable(x + dx, y + dy) for x, y in grass
                         for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy):
        errors.append("no walkable square next to the start grass")
    if frag.width - 2 > 76 or frag.height - 2 > 36:
        errors.append("village of %d x %d does not fit the world view"
                      % (frag.width - 2, frag.height - 2))
    starts += grass + [s for s in frag.squares() if frag.char(*s) in "12345"]
    if errors or not starts:
        return errors
    errors += check_reach(frag, starts, "the seeds, the villagers and the start grass")
    snow = snow_region(frag)
    for s in starts:
        if s in snow:
            errors.append("%r at %d,%d can be snowed in by the pass"
                          % (frag.char(*s), s[0] - 1, s[1] - 1))
    rest = flood(frag, starts, lambda x, y: frag.walkable(x, y) and (x, y) not in snow)
    for s in starts:
        if s not in rest:
            errors.append("snow in the pass would cut off %d,%d" % (s[0] - 1, s[1] - 1))
            break
    return errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "game", "rooms")
    names = sorted(n for n in os.listdir(folder) if n.rpartition(".")[2].lower() == "map")
    if not any(n.startswith("village") for n in names):
        print("no village fragment")
        return 1
    dungeon = [n for n in names if n.startswith("r")]
    failed = 0
    for name in names:
        village = name.startswith("village")
        frag = Fragment(os.path.join(folder, name), village)
        errors = list(frag.errors)
        if frag.rows:
            errors += unknown_chars(frag)
            errors += check_enclosed(frag)
            errors += check_village(frag) if village else check_dungeon(frag)
        if errors:
            failed += 1
        for e in errors:
            print("%s: %s" % (name, e))
    print("%d fragments (%d dungeon), %d with problems" % (len(names), len(dungeon), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
