// The program's options, read strictly: a typo must not start a game the player did not ask for.
#include "app/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Printed after each error by fail(), and above the longer text by printUsage().
const char *const USAGE = "usage: orcvale [--seed N | --replay FILE] [--cell WxH] "
                          "[--demo[=clean|other] [--demo-speed N]] [--help] [--version]";

const char *const HELP_TEXT =
    "\n"
    "A turn-based dungeon game in an 80 x 50 character window.\n"
    "\n"
    "  --seed N       play the game of seed N (0 to 4294967295) again\n"
    "  --replay FILE  play a recorded game again, step by step\n"
    "  --cell WxH     draw the window with cells of W x H pixels (8x14 to 24x40)\n"
    "  --demo         watch the game's own player win a new game without magic;\n"
    "                 --demo=other wins it through the delusion; any key takes over\n"
    "  --demo-speed N the demo's moves a second (1 to 1000, 8 if not given)\n"
    "  --help         print this text and end\n"
    "  --version      print the version and end\n"
    "\n"
    "Press ? in the game for its keys.\n";

bool parseSeed(const char *text, long &seed)
{
    // strtoull would skip white space and take a sign after it.
    if (*text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would otherwise refuse a good seed. The check of *end refuses text after the digits, such as
    // "12x".
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    // The generator takes 32 bits; a larger number would replay as another.
    if (errno || *end || value > 0xffffffffull)
        return false;
    seed = long(value);
    return true;
}

// Reads one number from 1 to 1000 and moves text past its digits, leaving the caller to judge what
// follows: "12x20" gives 12 and leaves "x20". On failure neither text nor value changes.
bool parseNumber(const char *&text, int &value)
{
    if (*text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (errno || n < 1 || n > 1000)
        return false;
    value = int(n);
    text = end;
    return true;
}

// Both numbers and the x between them must use up the whole text. The width is stored before the
// height is read, so "12x" fails with w already set to 12.
bool parseCell(const char *text, int &w, int &h)
{
    if (!parseNumber(text, w) || (*text != 'x' && *text != 'X'))
        return false;
    text++;
    return parseNumber(text, h) && !*text;
}

// --demo, --demo=clean or --demo=other; false for anything else.
bool parseDemo(const char *option, COMMAND_LINE &out)
{
    if (!std::strcmp(option, "--demo") || !std::strcmp(option, "--demo=clean"))
        out.demoDelusion = false;
    else if (!std::strcmp(option, "--demo=other"))
        out.demoDelusion = true;
    else
        return false;
    out.demo = true;
    return true;
}

// Returns false so that a caller can report an error and refuse the command line in one statement.
bool fail(const char *what, const char *arg)
{
    std::fprintf(stderr, "orcvale: %s \"%s\"\n%s\n", what, arg, USAGE);
    return false;
}

} // namespace

void printUsage(FILE *out)
{
    std::fprintf(out, "%s\n%s", USAGE, HELP_TEXT);
}

void printVersion(FILE *out)
{
    std::fprintf(out, "orcvale %s\n", ORC_VERSION);
}

// On false, out may already hold values from earlier options, so the caller must not use it. An
// option given twice keeps its last value.
bool parseCommandLine(int argc, const char *const *argv, COMMAND_LINE &out)
{
    for (int i = 1; i < argc; i++) {
        const char *option = argv[i];
        // Either ends the program at once, whatever else was given.
        if (!std::strcmp(option, "--help")) {
            out.showHelp = true;
            return true;
        }
        if (!std::strcmp(option, "--version")) {
            out.showVersion = true;
            return true;
        }
        if (parseDemo(option, out))
            continue;
        // Past the check for unknown options exactly one of these four is true, so each test below
        // concerns its own option alone.
        bool seed = !std::strcmp(option, "--seed");
        bool cell = !std::strcmp(option, "--cell");
        bool replay = !std::strcmp(option, "--replay");
        bool speed = !std::strcmp(option, "--demo-speed");
        if (!seed && !cell && !replay && !speed)
            return fail("unknown option", option);
        if (i + 1 >= argc)
            return fail("a value must follow", option);
        // The next argument is taken as the value even if it looks like an option: "--replay
        // --help" names a file called "--help".
        const char *value = argv[++i];
        if (seed && !parseSeed(value, out.seed))
            return fail("the seed must be a whole number from 0 to 4294967295, not", value);
        if (cell && !parseCell(value, out.cellW, out.cellH))
            return fail("the cell size must be written WxH, as 12x20, not", value);
        // parseNumber moves the pointer it is given, so it works on a copy and the message can
        // still quote the whole value.
        const char *number = value;
        if (speed && (!parseNumber(number, out.demoSpeed) || *number))
            return fail("the demo's speed must be a whole number from 1 to 1000, not", value);
        if (replay && !*value)
            return fail("a replay must name a file, not", value);
        if (replay)
            out.replayFile = value;
        // Kept apart from the seed's value, because 0 is a seed the player may ask for.
        out.hasSeed = out.hasSeed || seed;
    }
    // A replay's file holds its seed.
    if (out.hasSeed && !out.replayFile.empty())
        return fail("--seed cannot go with", "--replay");
    // The conflicts are checked after the loop, so the order of the options does not matter. A
    // demo may still be given a seed.
    if (out.demo && !out.replayFile.empty())
        return fail("--demo cannot go with", "--replay");
    return true;
}
