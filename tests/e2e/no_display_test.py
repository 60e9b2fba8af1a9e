"""Without a display the program ends at once with one line saying why, and status 1."""

import os
import subprocess
import sys

import orcwin


def main():
    binary, source_dir, build_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    game_dir = orcwin.GameDir(source_dir, build_dir)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    failed = 0
    try:
        done = subprocess.run([binary], cwd=game_dir.save, env=env, capture_output=True,
                              text=True, timeout=20)
        lines = done.stderr.splitlines()
        orcwin.check(done.returncode == 1, "status %d" % done.returncode)
        orcwin.check(len(lines) == 1 and "Cannot open the window" in lines[0]
                     and "DISPLAY" in lines[0], "standard error reads:\n" + done.stderr)
    except (orcwin.Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED:", failure)
        failed = 1
    finally:
        game_dir.remove()
    print("%d passed, %d failed" % (1 - failed, failed))
    sys.exit(failed)


if __name__ == "__main__":
    main()
