// The results of the bot's games, line by line and as a table.
#include "bot_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace
{
// Makes a text fit for one column of a result line: tabs and newlines, which part columns and
// lines, become spaces, and an empty text becomes "-", which bot_readResults turns back into an
// empty one.
std::string field(const std::string &text)
{
    std::string clean = text;
    std::replace(clean.begin(), clean.end(), '\t', ' ');
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    return clean.empty() ? "-" : clean;
}

// Takes a copy, as it sorts. For an even number of values it gives the upper of the middle two: 3
// for 1, 2, 3, 4. No values give 0, which the table then prints.
long median(std::vector<long> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A creature's name out of a death message: "The dragon kills you" gives "dragon".
std::string killer(const std::string &cause)
{
    std::string name = cause;
    size_t at = name.find(" kills you");
    // A death told in other words, such as "You are killed", is counted under its whole sentence.
    if (at == std::string::npos)
        return cause;
    name.erase(at);
    // The space that ends each article keeps a name that merely begins with the same letters
    // whole: "ant" does not lose its "an".
    for (const char *article : {"The ", "the ", "A ", "a ", "An ", "an "})
        if (name.rfind(article, 0) == 0)
            name.erase(0, std::strlen(article));
    return name;
}

void printPlan(FILE *out, const char *plan, const std::vector<const BOT_RESULT *> &games,
               long maxMoves)
{
    int reached = 0, won = 0, died = 0, stalled = 0, endings = 0;
    std::vector<long> wonMoves, wonClock, diedMoves, allMoves;
    // Ordered maps, so that the depths print from the shallowest on, each as depth:games.
    std::map<int, int> deathTiers, deepest;
    std::map<std::string, int> causes;
    for (const BOT_RESULT *g : games) {
        reached += g->reachedFinal;
        deepest[g->deepest]++;
        allMoves.push_back(g->moves);
        switch (g->outcome) {
        case BOT_RESULT::WON:
            won++;
            endings += g->endingGood;
            wonMoves.push_back(g->moves);
            wonClock.push_back(g->clock);
            break;
        case BOT_RESULT::DIED:
            died++;
            diedMoves.push_back(g->moves);
            deathTiers[g->tier]++;
            causes[killer(g->cause)]++;
            break;
        // Whatever is neither won nor died counts as out of moves, so the three counts add up to
        // the number of games.
        default:
            stalled++;
        }
    }
    std::fprintf(out, "\nplan %s: %zu games\n", plan, games.size());
    std::fprintf(out, "  reached the final block  %d\n", reached);
    std::fprintf(out, "  won                      %d (ending file right in %d)\n", won, endings);
    std::fprintf(out, "  died                     %d\n", died);
    std::fprintf(out, "  out of moves (%ld)    %d\n", maxMoves, stalled);
    std::fprintf(out, "  moves: median %ld over all games, %ld to win, %ld to die; clock to win %ld\n",
                 median(allMoves), median(wonMoves), median(diedMoves), median(wonClock));
    std::fprintf(out, "  deepest depth reached:");
    for (const auto &t : deepest)
        std::fprintf(out, " %d:%d", t.first, t.second);
    std::fprintf(out, "\n");
    if (!deathTiers.empty()) {
        std::fprintf(out, "  deaths by depth (0 village, 6 final block):");
        for (const auto &t : deathTiers)
            std::fprintf(out, " %d:%d", t.first, t.second);
        std::fprintf(out, "\n  causes of death:");
        // The counts are stored negated so that a plain sort puts the most frequent cause first
        // and equal ones in alphabetical order: dragon 5 and orc 2 become -5 and -2. The sign is
        // turned back when printing.
        std::vector<std::pair<int, std::string>> ranked;
        for (const auto &c : causes)
            ranked.push_back({-c.second, c.first});
        std::sort(ranked.begin(), ranked.end());
        for (const auto &c : ranked)
            std::fprintf(out, " %s %d;", c.second.c_str(), -c.first);
        std::fprintf(out, "\n");
    }
}
} // namespace

void bot_writeResult(FILE *out, const BOT_RESULT &r)
{
    // Twelve columns parted by tabs, in the order bot_readResults takes them by index; a column
    // added or moved here must be changed there too.
    std::fprintf(out, "%s\t%ld\t%s\t%d\t%ld\t%ld\t%d\t%d\t%s\t%d\t%s\t%s\n",
                 bot_planName(r.plan), r.seed, bot_outcomeName(r.outcome), r.reachedFinal ? 1 : 0,
                 r.moves, r.clock, r.tier, r.deepest, field(r.endingFile).c_str(), r.endingGood ? 1 : 0,
                 field(r.morgue).c_str(), field(r.cause).c_str());
}

void bot_readResults(FILE *in, std::vector<BOT_RESULT> &results)
{
    char line[2048];
    while (std::fgets(line, sizeof line, in)) {
        std::vector<std::string> fields;
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        size_t start = 0;
        for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(text.substr(start, tab - start));
        // The text after the last tab is the last field, so eleven tabs give twelve fields.
        fields.push_back(text.substr(start));
        // A line with another number of columns, such as one cut short when its process died, is
        // passed over; main then finds a result missing.
        if (fields.size() != 12)
            continue;
        BOT_RESULT r;
        r.plan = fields[0] == "clean" ? BOT_PLAN::CLEAN : BOT_PLAN::DELUSION;
        // The number columns are taken as bot_writeResult printed them: std::stol and std::stoi
        // throw on text that holds no number.
        r.seed = std::stol(fields[1]);
        r.outcome = fields[2] == "won"    ? BOT_RESULT::WON
                    : fields[2] == "died" ? BOT_RESULT::DIED
                                          : BOT_RESULT::OUT_OF_MOVES;
        r.reachedFinal = fields[3] == "1";
        r.moves = std::stol(fields[4]);
        r.clock = std::stol(fields[5]);
        r.tier = std::stoi(fields[6]);
        r.deepest = std::stoi(fields[7]);
        r.endingFile = fields[8] == "-" ? "" : fields[8];
        r.endingGood = fields[9] == "1";
        r.morgue = fields[10] == "-" ? "" : fields[10];
        r.cause = fields[11] == "-" ? "" : fields[11];
        results.push_back(r);
    }
}

void bot_printTable(FILE *out, const std::vector<BOT_RESULT> &results, long maxMoves)
{
    for (BOT_PLAN plan : {BOT_PLAN::CLEAN, BOT_PLAN::DELUSION}) {
        // Points into results, which stays unchanged while the table is printed. A plan without
        // games gets no section.
        std::vector<const BOT_RESULT *> games;
        for (const BOT_RESULT &r : results)
            if (r.plan == plan)
                games.push_back(&r);
        if (!games.empty())
            printPlan(out, bot_planName(plan), games, maxMoves);
    }
}
