"""Builds the Debian package from a clean copy of HEAD, checks it with lintian, installs it into a
throw-away root, plays the installed launcher under Xvfb as a player with an empty home, and
purges it again, leaving nothing behind.

Run from the repository: python3 tests/package/package_test.py [ROOT]"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import orcwin  # noqa: E402

TOOLS = ("git", "dpkg-buildpackage", "dh", "lintian", "appstreamcli", "Xvfb", "xdotool", "import")
# The player the game runs as when the test is root, so that nothing can be written under the
# installation unnoticed.
PLAYER_ID = 65534
METAINFO = "usr/share/metainfo/org.orcvale.orcvale.metainfo.xml"


def run(args, what, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    orcwin.check(done.returncode == 0, "%s failed (%d):\n%s%s" % (what, done.returncode,
                                                                 done.stdout[-4000:],
                                                                 done.stderr[-4000:]))
    return done.stdout


def build(root, work):
    """The package of HEAD, built in a clone as the distribution builds it."""
    source = os.path.join(work, "orcvale")
    head = run(["git", "-C", root, "rev-parse", "HEAD"], "git rev-parse").strip()
    run(["git", "clone", "-q", "--no-checkout", root, source], "git clone")
    run(["git", "-C", source, "checkout", "-q", head], "git checkout")
    env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=%d" % len(os.sched_getaffinity(0)))
    log = os.path.join(work, "build.log")
    with open(log, "w") as out:
        done = subprocess.run(["dpkg-buildpackage", "-b", "-us", "-uc"], cwd=source, env=env,
                              stdout=out, stderr=subprocess.STDOUT, timeout=3600)
    if done.returncode != 0:
        with open(log) as text:
            orcwin.check(False, "dpkg-buildpackage failed:\n" + text.read()[-6000:])
    changed = run(["git", "-C", source, "status", "--porcelain"], "git status")
    orcwin.check(not changed, "the build left files git does not ignore:\n" + changed)
    version = run(["dpkg-parsechangelog", "-S", "Version"], "dpkg-parsechangelog",
                  cwd=source).strip()
    arch = run(["dpkg", "--print-architecture"], "dpkg").strip()
    names = {kind: os.path.join(work, "%s_%s_%s.%s" % (package, version, arch, suffix))
             for kind, package, suffix in (("deb", "orcvale", "deb"),
                                           ("dbgsym", "orcvale-dbgsym", "deb"),
                                           ("changes", "orcvale", "changes"))}
    for path in names.values():
        orcwin.check(os.path.isfile(path), "the build made no " + os.path.basename(path))
    return names


def check_lintian(names):
    """Every tag lintian still has is a fault: the others are fixed or overridden with a reason."""
    done = subprocess.run(["lintian", "--pedantic", "-E", "-I", names["changes"], names["deb"]],
                          capture_output=True, text=True, timeout=600)
    tags = [line for line in done.stdout.splitlines() if line[:3] in
            ("E: ", "W: ", "I: ", "P: ", "X: ", "C: ", "O: ")]
    orcwin.check(done.returncode == 0 and not tags,
                 "lintian (%d):\n%s%s" % (done.returncode, done.stdout, done.stderr))


def make_root(work):
    """An empty root of dpkg's own, holding the state of the packages the game depends on as they
    are installed here, so that dpkg checks the package's dependencies against real ones."""
    root = os.path.join(work, "root")
    admin = os.path.join(root, "var/lib/dpkg")
    for folder in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(admin, folder))
    open(os.path.join(admin, "available"), "w").close()
    return root


def copy_dependency_state(root, deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"], "dpkg-deb -f").strip()
    stanzas = []
    for relation in depends.split(","):
        for choice in relation.split("|"):
            name = choice.split("(")[0].strip()
            shown = subprocess.run(["dpkg-query", "-s", name], capture_output=True, text=True)
            if shown.returncode == 0:
                stanzas.append(shown.stdout.strip() + "\n")
                break
    with open(os.path.join(root, "var/lib/dpkg/status"), "w") as status:
        status.write("\n".join(stanzas))


def snapshot(root, leave_out=("var/lib/dpkg", "var/log")):
    """Every path under root but dpkg's own records, with its kind, size and modification time."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative.startswith(leave_out):
            continue
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, root)] = (st.st_mode, st.st_size, st.st_mtime_ns)
    return seen


def check_installed_program(root):
    """Stripped, with its debug symbols in the other package, and built hardened."""
    program = os.path.join(root, "usr/lib/games/orcvale/orcvale")
    sections = run(["readelf", "-S", "-W", program], "readelf -S")
    orcwin.check(".debug_info" not in sections and ".symtab" not in sections,
                 program + " is not stripped")
    dynamic = run(["readelf", "-d", "-W", program], "readelf -d")
    orcwin.check("PIE" in dynamic and "NOW" in dynamic, program + " is not PIE with BIND_NOW")
    headers = run(["readelf", "-l", "-W", program], "readelf -l")
    orcwin.check("GNU_RELRO" in headers, program + " has no read-only relocations")
    run(["appstreamcli", "validate", "--pedantic", "--no-net", os.path.join(root, METAINFO)],
        "appstreamcli validate")


class Player:
    """A player with an empty home; root plays as nobody, who may write only there."""

    def __init__(self, work):
        self.home = os.path.join(work, "home")
        os.mkdir(self.home)
        self.as_other = os.getuid() == 0
        if self.as_other:
            os.chown(self.home, PLAYER_ID, PLAYER_ID)
        self.save = self.home  # where orcwin.Game starts the launcher
        self.game = os.path.join(self.home, ".local/share/orcvale")
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LANG": "C.UTF-8"}

    def command(self, launcher, work):
        """What runs the launcher as this player."""
        if not self.as_other:
            return launcher
        wrapper = os.path.join(work, "as-player")
        with open(wrapper, "w") as out:
            out.write('#!/bin/sh\nexec setpriv --reuid=%d --regid=%d --clear-groups -- %s "$@"\n'
                      % (PLAYER_ID, PLAYER_ID, launcher))
        os.chmod(wrapper, 0o755)
        return wrapper


def play(root, work):
    """Title menu, Play, past the greeting, and "Q": the game is saved in the player's folder."""
    player = Player(work)
    launcher = player.command(os.path.join(root, "usr/games/orcvale"), work)
    xserver = orcwin.Xserver()
    saved_env = os.environ.copy()
    os.environ.clear()
    os.environ.update(player.env)
    game = None
    try:
        game = orcwin.Game(launcher, player, xserver, ("--seed", "1", "--cell", "12x20"))
        game.await_window()
        shots = os.path.join(work, "shots")
        os.mkdir(shots)
        game.await_title_menu(os.path.join(shots, "title.png"))
        game.key("Down", "Return")
        game.await_greeting(os.path.join(shots, "greeting.png"))
        game.key("space")
        game.key("Q")
        status = game.wait_exit()
        orcwin.check(status == 0, "status %d:\n%s" % (status, game.output()))
    finally:
        os.environ.clear()
        os.environ.update(saved_env)
        if game is not None:
            game.stop()
        xserver.stop()
    for name in ("orc.cfg", "save/orc.sav"):
        path = os.path.join(player.game, name)
        orcwin.check(os.path.isfile(path), "the game left no " + path)
    for folder, _, files in os.walk(player.home):
        for name in files:
            path = os.path.join(folder, name)
            orcwin.check(path.startswith(player.game + os.sep),
                         path + " is outside the game folder")


def main():
    root_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                               os.path.join(os.path.dirname(__file__), "..", ".."))
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("package: skipped, as %s is not installed (scripts/setup installs it)"
              % ", ".join(missing))
        return
    work = tempfile.mkdtemp(prefix="orcvale-package-")
    # The player, who is not root, must reach the installed files.
    os.chmod(work, 0o755)
    passed = False
    try:
        names = build(root_dir, work)
        check_lintian(names)
        root = make_root(work)
        copy_dependency_state(root, names["deb"])
        empty = snapshot(root)
        run(["dpkg", "--root=" + root, "--install", names["deb"]], "dpkg --install")
        installed = snapshot(root)
        check_installed_program(root)
        play(root, work)
        orcwin.check(snapshot(root) == installed, "playing wrote under the installation")
        run(["dpkg", "--root=" + root, "--purge", "orcvale"], "dpkg --purge")
        left = sorted(set(snapshot(root)) - set(empty))
        orcwin.check(not left, "the purge left " + ", ".join(left))
        passed = True
    except orcwin.Failure as failure:
        print("FAILED:", failure)
        print("the build and its files are kept in", work)
    finally:
        if passed:
            shutil.rmtree(work, ignore_errors=True)
    print("1 passed, 0 failed" if passed else "0 passed, 1 failed")
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
