"""A replay file that cannot be played ends the program before anything else: one line on
standard error naming the file and why, status 2, and nothing written in the game directory."""

import os
import subprocess
import sys

import orcwin

HEAD = "orcvale replay 1\nseed 7\n"
# name, the file's text (None: none is made), the words the line must hold.
CASES = [
    ("a missing file", None, "No such file or directory"),
    ("an empty file", "", "line 1: not a replay file"),
    ("another header", "orcvale replay 3\nseed 7\n", "line 1: not a replay file"),
    ("a seed out of range", "orcvale replay 1\nseed 4294967296\n", "line 2: no seed"),
    ("a step of three numbers", HEAD + "2 1 0 0\n2 1 0\n", "line 4: not a step"),
    ("a quit without its seed", HEAD + "quit\n", "line 3: not a step"),
]


def listing(root):
    return sorted((os.path.relpath(os.path.join(d, f), root), os.path.getsize(os.path.join(d, f)))
                  for d, _, files in os.walk(root) for f in files)


def run_case(binary, game_dir, path, env):
    before = listing(game_dir.root)
    done = subprocess.run([binary, "--replay", path], cwd=game_dir.save, env=env,
                          capture_output=True, text=True, timeout=20)
    return done, before == listing(game_dir.root) and not any(
        name.startswith("replay.") for name in os.listdir(game_dir.root))


def check_case(name, done, untouched, path, words):
    lines = done.stderr.splitlines()
    orcwin.check(done.returncode == 2, "%s: status %d" % (name, done.returncode))
    orcwin.check(len(lines) == 1 and lines[0].startswith("orcvale: " + path + ": ")
                 and words in lines[0], "%s: standard error reads:\n%s" % (name, done.stderr))
    orcwin.check(untouched, "%s: the game directory changed" % name)


def main():
    binary, source_dir, build_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    game_dir = orcwin.GameDir(source_dir, build_dir)
    # No window may be needed to refuse a file.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    with open(os.path.join(game_dir.save, "orc.sav"), "wb") as save:
        save.write(b"the player's own game")
    pipe = os.path.join(game_dir.root, "pipe.replay")
    os.mkfifo(pipe)
    cases = CASES + [("a folder", game_dir.save, "not a regular file"),
                     ("a device read for ever", "/dev/zero", "not a regular file"),
                     ("a pipe no one writes to", pipe, "not a regular file")]
    failed = 0
    try:
        for name, text, words in cases:
            path = os.path.join(game_dir.root, "bad.replay")
            if text is not None and text.startswith("/"):
                path = text
            elif text is not None:
                with open(path, "w") as out:
                    out.write(text)
            try:
                done, untouched = run_case(binary, game_dir, path, env)
                check_case(name, done, untouched, path, words)
            except (orcwin.Failure, subprocess.TimeoutExpired) as failure:
                print("FAILED:", failure)
                failed += 1
            if os.path.isfile(path) and path.startswith(game_dir.root):
                os.remove(path)
    finally:
        game_dir.remove()
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
