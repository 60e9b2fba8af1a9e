// Word wrapping of a long text into a panel.
#include <string>

#include <benchmark/benchmark.h>

#include "ui/panel.h"

namespace
{

std::string longText()
{
    const char *words[] = {"the",    "orc", "swings",      "its",  "rusty",    "axe",       "and",
                           "misses", "you", "completely,", "then", "stumbles", "backwards."};
    std::string text;
    for (int i = 0; text.size() < 20000; i++) {
        text += words[i % 13];
        text += i % 17 == 16 ? "\n" : " ";
    }
    return text;
}

void BM_PanelAppendTextWraps(benchmark::State &state)
{
    const std::string text = longText();
    // Two rows never page, so the whole text scrolls through.
    PANEL panel(40, 2, false);
    panel.setIndent(1);
    for (auto _ : state) {
        panel.appendText(text.c_str(), 0);
        benchmark::DoNotOptimize(panel.getCurLine());
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_PanelAppendTextWraps)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
