// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc sheet on one million rows, beside the plain two-groups batch
// of the same rows, each read from a file and written to /dev/null as
// `--csv FILE > /dev/null` does:
//   BM_PlainBatch1MRows    two-groups --mode equal --csv (the baseline)
//   BM_SheetTwoGroups1MRows the same rows as a sheet (calculator two-groups, mode equal)
//   BM_SheetMixed1MRows     a sheet whose rows cycle through eleven forms
// The sheet should keep at least half the plain batch's rate on the mixed
// rows. Each reports items_per_second (rows/second) and, as maxrss_kb_100k
// and maxrss_kb_1M, the peak resident size of a child process that runs the
// same command on the first 100,000 rows and on all of them: equal figures
// mean memory does not grow with the rows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/sheet_command.h"

namespace quillmark {
namespace {

constexpr int kRows = 1'000'000;
constexpr int kFewerRows = 100'000;

unsigned Next(unsigned& state, unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
}

std::string Hundredths(unsigned value) {
    const unsigned cents = value % 100;
    return std::to_string(value / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// The plain batch's rows (means 5.00 to 14.99, SDs 1.00 to 3.99, n 10 to
// 409) with `prefix` cells before them.
std::string TwoGroupsCells(unsigned& state) {
    return Hundredths(500 + Next(state, 1000)) + ',' + Hundredths(100 + Next(state, 300)) + ',' +
           Hundredths(500 + Next(state, 1000)) + ',' + Hundredths(100 + Next(state, 300)) + ',' +
           std::to_string(10 + Next(state, 400));
}

std::string PlainRows(int count) {
    std::string csv = "study,m1,s1,m2,s2,n\n";
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) csv += "S" + std::to_string(i) + ',' + TwoGroupsCells(state) + '\n';
    return csv;
}

std::string SheetTwoGroupsRows(int count) {
    std::string csv = "study,calculator,mode,m1,s1,m2,s2,n\n";
    unsigned state = 12345;
    for (int i = 0; i < count; ++i)
        csv += "S" + std::to_string(i) + ",two-groups,equal," + TwoGroupsCells(state) + '\n';
    return csv;
}

// Eleven forms in turn, each row with only its own cells.
std::string SheetMixedRows(int count) {
    const std::vector<std::string> columns{
        "study", "calculator", "mode", "sign", "m1", "s1", "m2",  "s2",  "n",    "n1",    "n2",    "t",     "F", "r",
        "a",     "b",          "c",    "d",    "z",  "p",  "se1", "se2", "kind", "ratio", "lower", "upper", "U"};
    std::string csv;
    for (const std::string& column : columns) csv += (csv.empty() ? "" : ",") + column;
    csv += '\n';
    unsigned state = 12345;
    const auto size = [&] { return std::to_string(10 + Next(state, 400)); };
    const auto correlation = [&] { return "0." + std::to_string(10 + Next(state, 80)); };
    const auto mean = [&] { return Hundredths(500 + Next(state, 1000)); };
    for (int i = 0; i < count; ++i) {
        using Cells = std::vector<std::pair<std::string, std::string>>;
        Cells cells;
        switch (i % 11) {
        case 0:
            cells = {{"calculator", "two-groups"},
                     {"mode", "equal"},
                     {"m1", mean()},
                     {"s1", "2.1"},
                     {"m2", mean()},
                     {"s2", "1.9"},
                     {"n", size()}};
            break;
        case 1:
            cells = {{"calculator", "t-test"},
                     {"mode", "independent"},
                     {"t", Hundredths(Next(state, 400))},
                     {"n1", size()},
                     {"n2", size()}};
            break;
        case 2:
            cells = {{"calculator", "anova-two-groups"},
                     {"sign", "+"},
                     {"F", Hundredths(Next(state, 900))},
                     {"n1", size()},
                     {"n2", size()}};
            break;
        case 3:
            cells = {{"calculator", "correlation"}, {"r", correlation()}, {"n", size()}};
            break;
        case 4:
            cells = {{"calculator", "risk-ratios"},
                     {"a", std::to_string(Next(state, 50))},
                     {"b", std::to_string(1 + Next(state, 50))},
                     {"c", std::to_string(Next(state, 50))},
                     {"d", std::to_string(1 + Next(state, 50))}};
            break;
        case 5:
            cells = {{"calculator", "chi-square-z"}, {"mode", "z"}, {"z", Hundredths(Next(state, 300))}, {"n", size()}};
            break;
        case 6:
            cells = {{"calculator", "p-value"},
                     {"sign", "-"},
                     {"p", "0.0" + std::to_string(1 + Next(state, 9))},
                     {"n1", size()},
                     {"n2", size()}};
            break;
        case 7:
            cells = {{"calculator", "mean-se"},
                     {"m1", mean()},
                     {"m2", mean()},
                     {"n1", size()},
                     {"n2", size()},
                     {"se1", Hundredths(10 + Next(state, 90))},
                     {"se2", Hundredths(10 + Next(state, 90))}};
            break;
        case 8:
            cells = {{"calculator", "ratio-ci"}, {"kind", "or"}, {"ratio", "2.1"}, {"lower", "1.3"}, {"upper", "3.4"}};
            break;
        case 9:
            cells = {{"calculator", "t-test"},
                     {"mode", "dependent"},
                     {"t", Hundredths(Next(state, 400))},
                     {"n1", size()},
                     {"r", correlation()}};
            break;
        default:
            cells = {{"calculator", "non-parametric"},
                     {"mode", "mann-whitney"},
                     {"sign", "+"},
                     {"U", std::to_string(1 + Next(state, 598))},
                     {"n1", "20"},
                     {"n2", "30"}};
            break;
        }
        csv += "S" + std::to_string(i);
        for (std::size_t column = 1; column < columns.size(); ++column) {
            csv += ',';
            for (const auto& [name, text] : cells)
                if (name == columns[column]) csv += text;
        }
        csv += '\n';
    }
    return csv;
}

std::string WriteTemporary(const std::string& text, const char* name) {
    const std::string path = "/tmp/quillmark_bench_" + std::string(name) + std::to_string(::getpid()) + ".csv";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// The peak resident size of a child running `command` once, in KiB.
long ChildMaxRss(const std::function<int()>& command) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(command());
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

using Command = std::function<int(const std::string& path, std::FILE* sink)>;

void RunOverFile(benchmark::State& state, const std::function<std::string(int)>& make, const Command& command) {
    const std::string all = WriteTemporary(make(kRows), "all");
    const std::string fewer = WriteTemporary(make(kFewerRows), "fewer");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state)
        if (command(all, sink) != 0) state.SkipWithError("the command failed");
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["maxrss_kb_100k"] = static_cast<double>(ChildMaxRss([&] { return command(fewer, sink); }));
    state.counters["maxrss_kb_1M"] = static_cast<double>(ChildMaxRss([&] { return command(all, sink); }));
    std::fclose(sink);
    std::remove(all.c_str());
    std::remove(fewer.c_str());
}

int Sheet(const std::string& path, std::FILE* sink) {
    const std::vector<std::string_view> args{"--quiet", "--csv", path};
    return cli::RunSheet(args, sink, stderr, [](std::string_view) {});
}

void BM_PlainBatch1MRows(benchmark::State& state) {
    RunOverFile(state, PlainRows, [](const std::string& path, std::FILE* sink) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        cli::BatchOptions options;
        options.quiet = true;
        const int status =
            cli::RunBatch(*FindMode(*FindCalculator("two-groups"), "equal"), nullptr, in, sink, stderr, options);
        std::fclose(in);
        return status;
    });
}
BENCHMARK(BM_PlainBatch1MRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A rate of rows that fail would measure nothing: every row of the first
// hundred must end with an empty error.
// Returns the first row that fails, or an empty text.
std::string FailingRow(const std::function<std::string(int)>& make) {
    const std::string path = WriteTemporary(make(100), "check");
    std::FILE* out = std::tmpfile();
    Sheet(path, out);
    std::remove(path.c_str());
    std::rewind(out);
    std::string line;
    std::string failing;
    bool header = true;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!header && !line.ends_with(",") && failing.empty()) failing = line;
        header = false;
        line.clear();
    }
    std::fclose(out);
    return failing;
}

void BM_SheetTwoGroups1MRows(benchmark::State& state) {
    if (const std::string row = FailingRow(SheetTwoGroupsRows); !row.empty()) state.SkipWithError(row.c_str());
    RunOverFile(state, SheetTwoGroupsRows, Sheet);
}
BENCHMARK(BM_SheetTwoGroups1MRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SheetMixed1MRows(benchmark::State& state) {
    if (const std::string row = FailingRow(SheetMixedRows); !row.empty()) state.SkipWithError(row.c_str());
    RunOverFile(state, SheetMixedRows, Sheet);
}
BENCHMARK(BM_SheetMixed1MRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace quillmark
