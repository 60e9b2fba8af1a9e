// orc_bot: the bot plays new games of both plans over a run of seeds, in several processes,
// and prints what came of them as a table.
//   orc_bot [--plan clean|other|both] [--first S] [--seeds N] [--moves N] [--jobs J]
//           [--games] [--trace] [--expect-win] [--expect-depth D] [--morgues /DIR]
#include "bot_game.h"
#include "bot_table.h"

#include "core/text.h"
#include "world/map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct OPTIONS {
    // The order fixes the numbering of the games: playShare counts through all seeds of the first
    // plan, then those of the second.
    std::vector<BOT_PLAN> plans{BOT_PLAN::CLEAN, BOT_PLAN::DELUSION};
    long first = 1;
    long seeds = 10;
    long moves = 40000;
    int jobs = 1;
    bool games = false;
    bool expectWin = false;
    bool trace = false;
    int expectDepth = 0;
    // Empty or absolute: each process moves into a folder of its own, where a relative path would
    // be resolved and then removed with the folder.
    std::string morgues;
};

bool parse(int argc, char **argv, OPTIONS &o)
{
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        if (option == "--games") {
            o.games = true;
            continue;
        }
        if (option == "--trace") {
            o.trace = true;
            continue;
        }
        if (option == "--expect-win") {
            o.expectWin = true;
            continue;
        }
        // The options from here on take a value, so one that comes last on the line is refused.
        if (i + 1 >= argc)
            return false;
        std::string value = argv[++i];
        char *end = nullptr;
        long number = std::strtol(value.c_str(), &end, 10);
        // The whole value must be a number: "12x" leaves end at the "x" and fails. An empty value
        // is tested apart, since strtol leaves end at its terminator too.
        bool numeric = !value.empty() && !*end;
        if (option == "--plan" && value == "clean")
            o.plans = {BOT_PLAN::CLEAN};
        else if (option == "--plan" && value == "other")
            o.plans = {BOT_PLAN::DELUSION};
        else if (option == "--plan" && value == "both")
            o.plans = {BOT_PLAN::CLEAN, BOT_PLAN::DELUSION};
        else if (option == "--first" && numeric && number >= 0)
            o.first = number;
        else if (option == "--seeds" && numeric && number > 0)
            o.seeds = number;
        else if (option == "--moves" && numeric && number > 0)
            o.moves = number;
        else if (option == "--jobs" && numeric && number > 0 && number <= 64)
            o.jobs = int(number);
        else if (option == "--expect-depth" && numeric && number >= 0 && number <= 6)
            o.expectDepth = int(number);
        else if (option == "--morgues" && !value.empty() && value[0] == '/')
            o.morgues = value;
        else
            return false;
    }
    return true;
}

// A game folder of the process's own: save/ to play in, data/ with the ending files.
std::string enterGameFolder()
{
    // A writable array, as mkdtemp puts the name it made in place of the X's.
    char pattern[] = "/tmp/orcbotXXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("orc_bot: a game folder");
        std::exit(2);
    }
    std::string root = pattern;
    // The steps run in order and stop at the first that fails, so perror tells of that one. The
    // change into save/ is what makes the game's relative paths land in this folder.
    if (mkdir((root + "/save").c_str(), 0755) != 0 ||
        symlink(ORC_DATA_DIR, (root + "/data").c_str()) != 0 ||
        chdir((root + "/save").c_str()) != 0) {
        std::perror("orc_bot: the game folder");
        std::exit(2);
    }
    return root;
}

void removeFolder(const std::string &root)
{
    // The process leaves the folder before removing it. rm takes away the data link itself, not
    // the directory it points to.
    if (chdir("/") != 0 || std::system(("rm -rf '" + root + "'").c_str()) != 0)
        std::fprintf(stderr, "orc_bot: %s could not be removed\n", root.c_str());
}

// The games of one process: every jobs-th of the list, from its own index.
void playShare(const OPTIONS &o, int job, FILE *out)
{
    const std::string root = enterGameFolder();
    // The index runs on across the plans. With two plans, 10 seeds and 3 jobs, job 1 plays 1, 4
    // and 7 of the first plan, then 10, which is the first seed of the second.
    long index = 0;
    for (BOT_PLAN plan : o.plans)
        for (long s = 0; s < o.seeds; s++, index++) {
            if (index % o.jobs != job)
                continue;
            BOT_RESULT result =
                bot_playGame(o.first + s, plan, o.moves, o.trace ? stderr : nullptr, o.morgues);
            bot_writeResult(out, result);
            // Flushed after each game, so that the finished ones survive if a later game brings
            // the process down.
            std::fflush(out);
        }
    removeFolder(root);
}

std::vector<BOT_RESULT> playAll(const OPTIONS &o)
{
    std::vector<FILE *> outputs;
    std::vector<pid_t> children;
    for (int job = 0; job < o.jobs; job++) {
        // Opened before the fork, so that parent and child share one open file and the parent can
        // read what the child wrote.
        FILE *out = std::tmpfile();
        if (!out) {
            std::perror("orc_bot: a results file");
            std::exit(2);
        }
        pid_t child = fork();
        if (child < 0) {
            std::perror("orc_bot: fork");
            std::exit(2);
        }
        if (child == 0) {
            playShare(o, job, out);
            std::fclose(out);
            // _Exit runs no exit handlers and flushes no buffers inherited from the parent; the
            // results file is therefore closed just before.
            std::_Exit(0);
        }
        outputs.push_back(out);
        children.push_back(child);
    }
    std::vector<BOT_RESULT> results;
    for (size_t job = 0; job < children.size(); job++) {
        int status = 0;
        // A failed process is only reported here. Its finished games are still read, and main
        // notices the missing ones by their number.
        if (waitpid(children[job], &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "orc_bot: process %zu of the run failed\n", job);
        // The file position is shared with the child, which left it at the end of what it wrote.
        std::rewind(outputs[job]);
        bot_readResults(outputs[job], results);
        std::fclose(outputs[job]);
    }
    return results;
}
} // namespace

int main(int argc, char **argv)
{
    OPTIONS o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: orc_bot [--plan clean|other|both] [--first S] [--seeds N] "
                             "[--moves N] [--jobs J] [--games] [--trace] [--expect-win] "
                             "[--expect-depth D] [--morgues /DIR]\n");
        return 2;
    }
    if (!text_loadfile(ORC_SOURCE_DIR "/game/text.txt")) {
        std::fprintf(stderr, "orc_bot: the text database could not be read\n");
        return 2;
    }
    // Text and rooms are loaded once, before playAll forks, and the children inherit them.
    MAP::init(ORC_SOURCE_DIR "/game/rooms");
    std::vector<BOT_RESULT> results = playAll(o);
    if (o.games)
        for (const BOT_RESULT &r : results)
            bot_writeResult(stdout, r);
    bot_printTable(stdout, results, o.moves);
    // One result is due for each plan and seed, 20 for two plans of 10 seeds; any other number
    // fails the run, after the table is printed.
    if (results.size() != o.plans.size() * size_t(o.seeds)) {
        text_clear();
        return 1;
    }
    bool endingsGood = true, allWon = true, deepEnough = true;
    for (const BOT_RESULT &r : results) {
        // Only a won game is held to its ending file.
        endingsGood = endingsGood && (r.outcome != BOT_RESULT::WON || r.endingGood);
        allWon = allWon && r.outcome == BOT_RESULT::WON;
        deepEnough = deepEnough && r.deepest >= o.expectDepth;
    }
    if (!endingsGood)
        std::fprintf(stderr, "orc_bot: an ending file did not hold its text\n");
    if (!deepEnough)
        std::fprintf(stderr, "orc_bot: a game never went as deep as %d\n", o.expectDepth);
    text_clear();
    // Games not won fail the run only under --expect-win; a wrong ending or too shallow a game
    // always does.
    return endingsGood && deepEnough && (allWon || !o.expectWin) ? 0 : 1;
}
