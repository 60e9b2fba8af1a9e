// orc_soak: random play of the real engine for a bounded time over many seeds, or the replay
// of a recorded run.
//   orc_soak [--seconds N] [--seed S] [--commands N] [--draw] [--fail-file PATH]
//   orc_soak --replay FILE [--draw]
#include "soak_run.h"
#include "soak_screen.h"

#include "core/scratch_dir.h"
#include "core/text.h"
#include "engine/replay.h"
#include "world/map.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace
{
// Plays the engine until a deadline, or through one recorded run, and turns the outcome into an
// exit status: 0 for no fault, 1 for a fault, 2 when the run could not be set up. main settles the
// options, absolute paths, game data and optional screen first, then enters the scratch folder
// where the engine saves. Both modes drive a SOAK, which main's draw callback finds through the
// shared pointer current. The SOAK is gone before the folder is removed and the screen closed.
struct OPTIONS {
    double seconds = 60;
    long seed = long(time(nullptr) & 0xffffffff);
    long commands = 3000;
    bool draw = false;
    std::string replay;
    std::string failFile = "soak-failure.replay";
};

bool parse(int argc, char **argv, OPTIONS &o)
{
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        if (option == "--draw") {
            o.draw = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char *value = argv[++i];
        char *end = nullptr;
        if (option == "--seconds")
            o.seconds = std::strtod(value, &end);
        else if (option == "--seed")
            o.seed = std::strtol(value, &end, 10);
        else if (option == "--commands")
            o.commands = std::strtol(value, &end, 10);
        else if (option == "--replay")
            o.replay = value;
        else if (option == "--fail-file")
            o.failFile = value;
        else
            return false;
        // Only the numeric options set end, so paths pass by. "60s" leaves end at the 's' and is
        // refused.
        if (end && *end)
            return false;
    }
    // Zero seconds is accepted: soakFor begins one seed whatever the deadline.
    return o.commands > 0 && o.seconds >= 0;
}

// Must run before enterFolder, since it joins the path to the working directory of the moment:
// "a.replay" in /work becomes "/work/a.replay". An empty or absolute path comes back as it is, and
// so does any path when getcwd fails.
std::string absolute(const std::string &path)
{
    char cwd[PATH_MAX];
    if (path.empty() || path[0] == '/' || !getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

// The engine saves into the working directory: each run has a folder of its own, and those of
// runs that were killed are removed.
SCRATCH_DIR theFolder;

std::string enterFolder()
{
    if (!theFolder.make("/tmp", "orcsoak") || chdir(theFolder.path().c_str()) != 0) {
        std::perror("orc_soak: a working folder");
        std::exit(2);
    }
    return theFolder.path();
}

void leaveFolder(const std::string &folder)
{
    // Steps out first, so that the folder is not the working directory while it is removed. A
    // failure is printed but leaves the exit status alone.
    if (chdir("/") != 0 || !theFolder.remove())
        std::fprintf(stderr, "orc_soak: %s could not be removed\n", folder.c_str());
}

void report(const SOAK &soak)
{
    for (const std::string &text : soak.faults())
        std::fprintf(stderr, "orc_soak: %s\n", text.c_str());
}

int replay(const OPTIONS &o, SOAK &soak)
{
    REPLAY recorded;
    std::string why;
    if (!replay_read(o.replay, recorded, why)) {
        std::fprintf(stderr, "orc_soak: %s: %s\n", o.replay.c_str(), why.c_str());
        return 2;
    }
    bool good = soak.playReplay(recorded);
    report(soak);
    std::printf("%ld commands replayed\nstate: %s\nmessages:\n%s\n", soak.commands(),
                soak.state().c_str(), soak.messages().c_str());
    return good ? 0 : 1;
}

int soakFor(const OPTIONS &o, SOAK *&current, const std::function<void()> &draw)
{
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(long(o.seconds * 1000));
    long seed = o.seed, seeds = 0, total = 0;
    do {
        SOAK soak(draw, o.draw ? soak_display() : nullptr);
        current = &soak;
        // The file is opened for writing anew with each seed, so it holds the steps of the latest
        // one alone.
        if (!soak.recordTo(o.failFile)) {
            std::perror(("orc_soak: " + o.failFile).c_str());
            return 2;
        }
        std::mt19937 rng = soak_stepsOf(seed);
        soak.begin(seed);
        // begin has already counted its restart, so a limit of 3000 leaves at most 2999 random
        // steps. The clock is read between steps, so a long command can run past the deadline.
        while (soak.faults().empty() && soak.commands() < o.commands &&
               std::chrono::steady_clock::now() < end)
            soak.play(soak.randomStep(rng));
        total += soak.commands();
        seeds++;
        current = nullptr;
        if (!soak.faults().empty()) {
            report(soak);
            std::fprintf(stderr, "orc_soak: seed %ld failed; replay it with --replay %s\n", seed,
                         o.failFile.c_str());
            return 1;
        }
        seed = (seed + 1) & 0xffffffff;
    } while (std::chrono::steady_clock::now() < end);
    // Reached when no seed failed, so the last recording has nothing to reproduce.
    std::remove(o.failFile.c_str());
    std::printf("orc_soak: %ld commands over %ld seeds from %ld, no fault\n", total, seeds, o.seed);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    OPTIONS o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: orc_soak [--seconds N] [--seed S] [--commands N] [--draw] "
                             "[--fail-file PATH] | --replay FILE [--draw]\n");
        return 2;
    }
    o.failFile = absolute(o.failFile);
    o.replay = o.replay.empty() ? o.replay : absolute(o.replay);
    if (!text_loadfile(ORC_SOURCE_DIR "/game/text.txt")) {
        std::fprintf(stderr, "orc_soak: the text database could not be read\n");
        return 2;
    }
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
    if (o.draw && !soak_openScreen()) {
        std::fprintf(stderr, "orc_soak: the console could not be opened\n");
        return 2;
    }
    SOAK *current = nullptr;
    // Stays empty without --draw, which makes SOAK sleep between its looks at the engine instead
    // of drawing.
    std::function<void()> draw;
    if (o.draw)
        draw = [&current] {
            if (current && current->engine())
                soak_drawFrame();
        };
    const std::string folder = enterFolder();
    int status = 0;
    if (!o.replay.empty()) {
        // Scoped so that its destructor stops the engine here, before the folder and the display
        // are taken away.
        SOAK soak(draw, o.draw ? soak_display() : nullptr);
        current = &soak;
        status = replay(o, soak);
        current = nullptr;
    } else {
        status = soakFor(o, current, draw);
    }
    leaveFolder(folder);
    if (o.draw)
        soak_closeScreen();
    MAP::clearFragments();
    text_clear();
    return status;
}
