#!/usr/bin/python3
"""The layer boundaries. No folder includes a header of a folder above it (the world, creatures
and items are one level: a level owns its creatures and items, which stand on its squares), and
no file of the folders below ui/ includes a console or SDL header.

Usage: include_test.py SRC
"""
import os
import re
import sys

# Each folder's level, from the ground up; a file may include what lies on its level or below.
LEVELS = {"core": 0, "defs": 1, "world": 2, "creatures": 2, "items": 2, "engine": 3, "bot": 4,
          "ui": 5, "app": 6}
# Parts of the console library that draw nothing: sight, noise, random numbers, lines, paths.
DRAWLESS_TCOD = re.compile(r"libtcod/(fov|noise|mersenne|bresenham|path)[a-z_]*\.(h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def level(rel):
    """The level of a path under src, or None for a name outside the folders (a system one)."""
    folder, _, rest = rel.partition("/")
    return LEVELS.get(folder) if rest else None


def climb(rel, name):
    """Why the file rel including name reaches up a level, or None."""
    own, other = level(rel), level(name)
    if own is None or other is None or other <= own:
        return None
    return f"{name.split('/', 1)[0]}/ lies above {rel.split('/', 1)[0]}/"


def console(rel, name):
    """Why a file below ui/ including name takes in console code, or None."""
    if level(rel) is None or level(rel) >= LEVELS["ui"]:
        return None
    if name.startswith("SDL") or name.startswith("SDL2/"):
        return "SDL"
    if name.startswith("libtcod") and not DRAWLESS_TCOD.match(name):
        return "the console library"
    return None


def fault(rel, name):
    return climb(rel, name) or console(rel, name)


def self_check():
    """The rules themselves, on lines a faulty change could bring in."""
    cases = [("creatures/mob.cpp", "engine/engine.h", True),
             ("world/map.cpp", "creatures/mob.h", False),
             ("items/item.cpp", "world/pos.h", False),
             ("world/square.cpp", "ui/panel.h", True),
             ("engine/engine.cpp", "app/interface.h", True),
             ("engine/engine.cpp", "bot/bot.h", True),
             ("ui/display.cpp", "engine/engine.h", False),
             ("core/buf.cpp", "defs/enums.h", True),
             ("world/fov.cpp", "libtcod/fov.hpp", False),
             ("world/fov.cpp", "libtcod/console.h", True),
             ("engine/engine.cpp", "SDL2/SDL.h", True),
             ("ui/gfxengine.cpp", "libtcod.hpp", False),
             ("app/main.cpp", "vector", False)]
    return [f"the rule misjudges {rel} including {name}" for rel, name, bad in cases
            if (fault(rel, name) is not None) != bad]


def main():
    src = sys.argv[1]
    faults = self_check()
    files = []
    for folder in LEVELS:
        for root, _, names in os.walk(os.path.join(src, folder)):
            files += [os.path.join(root, n) for n in names if n.endswith((".h", ".cpp"))]
    if len(files) < 100:
        faults.append(f"only {len(files)} files found under {src}")
    for path in sorted(files):
        rel = os.path.relpath(path, src)
        with open(path, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                why = m and fault(rel, m.group(2))
                if why:
                    faults.append(f"{rel}:{number} includes {m.group(2)} ({why})")
    for f in faults:
        print(f)
    print(f"layer check: {len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
