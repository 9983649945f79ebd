// SPDX-License-Identifier: GPL-3.0-or-later
// A batch of one million two-groups rows (equal sizes, seven results a row)
// through quillmark-calc's batch path, beside the same rows through the core
// API directly: read the five texts, compute, format the seven results. The
// batch adds the CSV reading and writing and its error column; it should keep
// at least half the direct rate. Both report items_per_second (rows/second).
//
// Beside them, 20,000 of the rows with and without --standard: the standard
// columns cost two noncentral-t root findings a row (dozens of distribution
// evaluations), and the batch must keep at least 2,000 rows/second with them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/two_groups.h"
#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "numtext/number_text.h"
#include "standard/standard_effect_sizes.h"

namespace quillmark {
namespace {

constexpr int kRows = 1'000'000;

struct Rows {
    std::string csv;                                      // header and rows, as a file holds them
    std::vector<std::array<std::string_view, 5>> fields;  // m1 s1 m2 s2 n of each row, into texts
    std::vector<std::string> texts;
};

// Plausible study summaries, the same every run: means 5.00 to 14.99,
// deviations 1.00 to 3.99, sizes 10 to 409.
Rows MakeRows(int count) {
    Rows r;
    {
        r.csv = "study,m1,s1,m2,s2,n\n";
        r.texts.reserve(std::size_t(count) * 5);
        unsigned state = 12345;
        const auto next = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 8) % range;
        };
        const auto hundredths = [](unsigned value) {
            const unsigned cents = value % 100;
            return std::to_string(value / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
        };
        for (int i = 0; i < count; ++i) {
            const std::array<std::string, 5> row{hundredths(500 + next(1000)), hundredths(100 + next(300)),
                                                 hundredths(500 + next(1000)), hundredths(100 + next(300)),
                                                 std::to_string(10 + next(400))};
            r.csv += "S" + std::to_string(i);
            for (const std::string& text : row) {
                r.csv += ',';
                r.csv += text;
                r.texts.push_back(text);
            }
            r.csv += '\n';
        }
        for (std::size_t i = 0; i < r.texts.size(); i += 5)
            r.fields.push_back({r.texts[i], r.texts[i + 1], r.texts[i + 2], r.texts[i + 3], r.texts[i + 4]});
    }
    return r;
}

const Rows& MillionRows() {
    static const Rows rows = MakeRows(kRows);
    return rows;
}

void RunBatchOf(benchmark::State& state, const Rows& rows, int count, const StandardSet* standard) {
    const ModeEntry& mode = *FindMode(*FindCalculator("two-groups"), "equal");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::FILE* in = fmemopen(const_cast<char*>(rows.csv.data()), rows.csv.size(), "rb");
        const int status = cli::RunBatch(mode, standard, in, sink, stderr);
        std::fclose(in);
        if (status != 0) state.SkipWithError("the batch failed");
    }
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * count);
}

constexpr int kStandardRows = 20'000;

const Rows& StandardRows() {
    static const Rows rows = MakeRows(kStandardRows);
    return rows;
}

void BM_CliBatch20kRows(benchmark::State& state) { RunBatchOf(state, StandardRows(), kStandardRows, nullptr); }
BENCHMARK(BM_CliBatch20kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliBatchStandard20kRows(benchmark::State& state) {
    RunBatchOf(state, StandardRows(), kStandardRows, FindStandardSet("two-groups", "equal"));
}
BENCHMARK(BM_CliBatchStandard20kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliBatch1MRows(benchmark::State& state) { RunBatchOf(state, MillionRows(), kRows, nullptr); }
BENCHMARK(BM_CliBatch1MRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows from a file on disk (in the page cache after the first
// pass), read through its descriptor as `--csv FILE` reads it, to a file.
void BM_CliBatch1MRowsFromFile(benchmark::State& state) {
    const Rows& rows = MillionRows();
    const std::string path = "/tmp/quillmark_bench_rows_" + std::to_string(::getpid()) + ".csv";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(rows.csv.data(), 1, rows.csv.size(), file);
        std::fclose(file);
    }
    const ModeEntry& mode = *FindMode(*FindCalculator("two-groups"), "equal");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        const int status = cli::RunBatch(mode, nullptr, in, sink, stderr);
        std::fclose(in);
        if (status != 0) state.SkipWithError("the batch failed");
    }
    std::fclose(sink);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CliBatch1MRowsFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreApi1MRows(benchmark::State& state) {
    const Rows& rows = MillionRows();
    for (auto _ : state) {
        for (const std::array<std::string_view, 5>& f : rows.fields) {
            const Single m1 = ToSingle(ReadRealText(f[0]));
            const Single m2 = ToSingle(ReadRealText(f[2]));
            const Single s1 = ToSingle(ReadRealText(f[1]));
            const Single s2 = ToSingle(ReadRealText(f[3]));
            const TwoGroupsResults r = ComputeTwoGroups(TwoGroupsEqualInputs{m1, s1, m2, s2, ReadIntegerText(f[4])});
            for (const Extended value :
                 {Extended(r.d), r.lo95, r.hi95, r.lo90, r.hi90, Extended(r.e2), Extended(r.cles)})
                benchmark::DoNotOptimize(FormatResult(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CoreApi1MRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quillmark
