#!/usr/bin/python3
"""The layer boundary: no file of the lower folders, nor a console-free file of ui/, includes a
ui/ header other than the console-free ones, anything of app/, or a console or SDL header.

Usage: include_test.py SRC CONSOLE_FREE_UI_SOURCES... -- CONSOLE_FREE_UI_HEADERS...
"""
import os
import re
import sys

LOWER = ("core", "defs", "world", "creatures", "items", "engine", "bot")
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
    return [f"the rule misjudges {name}" for name, bad in cases
            if (fault(name, allowed_ui) is not None) != bad]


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
    for f in faults:
        print(f)
    print(f"layer check: {len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
