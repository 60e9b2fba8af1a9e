#!/usr/bin/python3
"""The layer boundaries. No folder includes a header of a folder above it (the world, creatures
and items are one level: a level owns its creatures and items, which stand on its squares); the
console-free message formatter and grammar of ui/ sit at that level. And no file of the lower
folders, nor a console-free file of ui/, includes a ui/ header other than the console-free ones,
anything of app/, or a console or SDL header.

Usage: include_test.py SRC CONSOLE_FREE_UI_SOURCES... -- CONSOLE_FREE_UI_HEADERS...
"""
import os
import re
import sys

LOWER = ("core", "defs", "world", "creatures", "items", "engine", "bot")
# Each folder's level, from the ground up; a file may include what lies on its level or below.
LEVELS = {"core": 0, "defs": 1, "world": 2, "creatures": 2, "items": 2, "engine": 3, "bot": 4,
          "ui": 5, "app": 6}
WORLD_LEVEL = LEVELS["world"]
# Parts of the console library that draw nothing: sight, noise, random numbers, lines, paths.
DRAWLESS_TCOD = re.compile(r"libtcod/(fov|noise|mersenne|bresenham|path)[a-z_]*\.(h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def fault(name, allowed_ui):
    """Why including name breaks the boundary, or None."""
    if name.startswith("app/"):
        return "the front end"
    if name.startswith("ui/") and name not in allowed_ui:
        return "console code of ui/"
    if name.startswith("SDL") or name.startswith("SDL2/"):
        return "SDL"
    if name.startswith("libtcod") and not DRAWLESS_TCOD.match(name):
        return "the console library"
    return None


def level(rel, console_free):
    """The level of a file or header of src, or None for one outside the folders (a system one)."""
    if rel in console_free:
        return WORLD_LEVEL
    folder = rel.split("/", 1)[0]
    return LEVELS.get(folder) if "/" in rel else None


def climb(rel, name, console_free):
    """Why rel including name reaches up a level, or None."""
    own, other = level(rel, console_free), level(name, console_free)
    if own is None or other is None or other <= own:
        return None
    return f"{name.split('/', 1)[0]}/ lies above {rel.split('/', 1)[0]}/"


def all_files(src):
    files = []
    for folder in LEVELS:
        for root, _, names in os.walk(os.path.join(src, folder)):
            files += [os.path.join(root, n) for n in names if n.endswith((".h", ".cpp"))]
    return sorted(files)


def checked_files(src, free_sources, free_headers):
    files = []
    for folder in LOWER:
        for root, _, names in os.walk(os.path.join(src, folder)):
            files += [os.path.join(root, n) for n in names if n.endswith((".h", ".cpp"))]
    for rel in list(free_sources) + list(free_headers):
        files.append(os.path.join(src, rel))
    return sorted(set(f for f in files if os.path.exists(f)))


def self_check(allowed_ui):
    """The rule itself, on lines a faulty change could bring in."""
    cases = [("ui/msg.h", False), ("ui/panel.h", True), ("app/interface.h", True),
             ("SDL2/SDL.h", True), ("libtcod.hpp", True), ("libtcod/console.h", True),
             ("libtcod/fov.hpp", False), ("world/map.h", False), ("vector", False)]
    faults = [f"the rule misjudges {name}" for name, bad in cases
              if (fault(name, allowed_ui) is not None) != bad]
    free = {"ui/msg.h", "ui/msg.cpp"}
    climbs = [("creatures/mob.cpp", "engine/engine.h", True), ("world/map.cpp", "creatures/mob.h", False),
              ("items/item.cpp", "world/pos.h", False), ("world/square.cpp", "ui/msg.h", False),
              ("ui/msg.cpp", "creatures/mob.h", False), ("engine/engine.cpp", "app/interface.h", True),
              ("ui/display.cpp", "engine/engine.h", False), ("core/buf.cpp", "defs/enums.h", True),
              ("app/main.cpp", "vector", False)]
    faults += [f"the level rule misjudges {rel} including {name}" for rel, name, bad in climbs
               if (climb(rel, name, free) is not None) != bad]
    return faults


def main():
    args = sys.argv[1:]
    split = args.index("--")
    src, free_sources, free_headers = args[0], args[1:split], args[split + 1:]
    allowed = set(free_headers)
    faults = self_check({"ui/msg.h", "ui/grammar.h"})
    files = checked_files(src, free_sources, free_headers)
    if len(files) < 20:
        faults.append(f"only {len(files)} files found under {src}")
    for path in files:
        with open(path, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                why = m and fault(m.group(2), allowed)
                if why:
                    rel = os.path.relpath(path, src)
                    faults.append(f"{rel}:{number} includes {m.group(2)} ({why})")
    console_free = set(free_sources) | set(free_headers)
    every = all_files(src)
    for path in every:
        rel = os.path.relpath(path, src)
        with open(path, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                why = m and m.group(1) == '"' and climb(rel, m.group(2), console_free)
                if why:
                    faults.append(f"{rel}:{number} includes {m.group(2)} ({why})")
    for f in faults:
        print(f)
    print(f"layer check: {len(files)} files, {len(every)} for their levels, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
