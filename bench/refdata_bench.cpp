// Parsing and binding a 10,000-row table, against a plain split-by-tab loop over the same text.
// Prints rows per second and, at the end, how many times slower the real path is than the plain
// loop (the goal is at most 3x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"

namespace {

// Builds one synthetic table in memory and times three ways of reading it: a bare split, parsing
// alone, and parsing plus binding into records. All three work on the same static text, so their
// times compare directly. A custom reporter collects each benchmark's time while the runs print,
// and main divides the two table paths by the bare split once all runs have ended.
constexpr int kRows = 10000;

const std::string& TableText()
{
    static const std::string text = [] {
        std::string t = "look id\thow it unlocks\tgold or task\tdescription\r\nItemId\tUnLockType\tParam\tDesc\r\n";
        const char* kinds[] = {"None", "Gold", "Task"};
        // Row 1000, for example, gets id 1000, kind Gold (1000 % 3 = 1) and parameter 2000 (7000 %
        // 5000). Ids run from 0 without repeats, so every row has its own key.
        for (int i = 0; i < kRows; ++i)
            t += std::to_string(i) + "\t" + kinds[i % 3] + "\t" + std::to_string(i * 7 % 5000) +
                 "\tHold {0} gold to unlock look " + std::to_string(i) + "\r\n";
        return t;
    }();
    return text;
}

// What a loader without any of the table rules would do: cut lines and cells, copy the cells.
void BM_PlainSplit(benchmark::State& state)
{
    const std::string_view text = TableText();
    for (auto _ : state) {
        // Built and destroyed inside the loop, so allocating and freeing the cells counts towards
        // the time.
        std::vector<std::vector<std::string>> rows;
        // The two extra rows are the header lines, which this loop splits like any other.
        rows.reserve(kRows + 2);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view line = text.substr(start, end - start);
            // The text ends in a newline, so start lands on text.size() after the last row and no
            // empty row follows.
            start = end + 1;
            std::vector<std::string>& cells = rows.emplace_back();
            std::size_t cellStart = 0;
            while (true) {
                const std::size_t tab = line.find('\t', cellStart);
                // Without a further tab the length is npos and substr takes the rest of the line,
                // including the carriage return.
                cells.emplace_back(line.substr(cellStart, tab == std::string_view::npos ? tab : tab - cellStart));
                if (tab == std::string_view::npos)
                    break;
                cellStart = tab + 1;
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state)
{
    for (auto _ : state) {
        const game::ParsedTable table = game::D2TableMgr::LoadTableByText("shop", TableText(), 2, 3);
        benchmark::DoNotOptimize(table.Size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseAndBind(benchmark::State& state)
{
    for (auto _ : state) {
        game::RecordTable<std::int32_t, game::RefShop> records;
        game::D2TableMgr::LoadByTable(records, game::D2TableMgr::LoadTableByText("shop", TableText(), 2, 3));
        // The table is new in each iteration, so its size must equal exactly one load's rows.
        if (records.Size() != kRows)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(records.Size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseAndBind)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of each benchmark (the median when repeated) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            // A median always replaces what is stored, while a single run only fills an empty
            // slot.
            if (median || (single && !m_seconds.contains(run.run_name.function_name)))
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Of(const std::string& name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
    }

private:
    // Keyed by function name, in each benchmark's own time unit; the ratios hold because all three
    // use milliseconds.
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // one information line per load
    benchmark::Initialize(&argc, argv);
    // Colour is left out when output goes to a pipe or file.
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.Of("BM_PlainSplit");
    // Of gives 0 for a benchmark that did not run, such as one filtered out, so this avoids
    // dividing by zero.
    if (plain > 0.0) {
        std::cout << "parse / plain split: " << reporter.Of("BM_Parse") / plain << "x\n";
        std::cout << "parse and bind / plain split: " << reporter.Of("BM_ParseAndBind") / plain << "x (goal <= 3x)\n";
    }
    benchmark::Shutdown();
    return 0;
}
