// SPDX-License-Identifier: GPL-3.0-or-later
// REML pooling of 100 and 10,000 studies (target: 100 studies well under
// 1 ms), each beside its baseline: a plain read of the same sheet's yi and
// vi from CSV text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "sheet/csv.h"
#include "sheet/pooling.h"

namespace quillmark {
namespace {

// Studies with true effects around 0.4 (τ² = 0.04) and sampling variances
// of groups of 10 to 200.
std::vector<PoolStudy> Studies(int k) {
    // The fixed seed gives both benchmarks the same studies for the same k, which keeps the pair
    // comparable.
    std::mt19937_64 random(20261216);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_int_distribution<int> size(10, 200);
    std::vector<PoolStudy> studies;
    for (int i = 0; i < k; ++i) {
        // Sizes of 10 to 200 give variances from 0.4 down to 0.02.
        const double vi = 4.0 / size(random);
        // The first draw spreads the true effects with deviation 0.2, whose square is the τ² of
        // 0.04; the second adds sampling error with deviation √vi.
        studies.push_back(
            {0.4 + 0.2 * normal(random) + std::sqrt(vi) * normal(random), vi, "study " + std::to_string(i)});
    }
    return studies;
}

std::string SheetText(const std::vector<PoolStudy>& studies) {
    std::string text = "study,yi,vi\n";
    char number[32];
    for (const PoolStudy& s : studies) {
        text += s.label + ",";
        // to_chars writes no terminating null, so the returned pointer marks where the number
        // ends. It writes the shortest text that reads back as the same double.
        text.append(number, std::to_chars(number, number + sizeof number, s.yi).ptr);
        text += ",";
        text.append(number, std::to_chars(number, number + sizeof number, s.vi).ptr);
        text += "\n";
    }
    return text;
}

void BM_ReadSheetYiVi(benchmark::State& state) {
    std::string text = SheetText(Studies(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Opened anew each pass so that reading starts at the header again; opening and closing
        // are part of the timed work.
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        CsvReader reader(in);
        std::vector<PoolStudy> studies;
        reader.Next();  // the header
        while (reader.Next() == CsvReader::Status::Record) {
            // yi and vi start at 0 because from_chars leaves its target untouched when it cannot
            // parse the text.
            PoolStudy s{0, 0, std::string(reader.Field(0))};
            const std::string_view yi = reader.Field(1), vi = reader.Field(2);
            std::from_chars(yi.data(), yi.data() + yi.size(), s.yi);
            std::from_chars(vi.data(), vi.data() + vi.size(), s.vi);
            studies.push_back(std::move(s));
        }
        std::fclose(in);
        benchmark::DoNotOptimize(studies.data());
    }
}
BENCHMARK(BM_ReadSheetYiVi)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PoolReml(benchmark::State& state) {
    const std::vector<PoolStudy> studies = Studies(static_cast<int>(state.range(0)));
    // Declared outside the loop so that the last pass's status and iteration count can be read
    // once timing has ended.
    PoolResult result;
    for (auto _ : state) {
        result = Pool(studies, PoolOptions{});
        benchmark::DoNotOptimize(result.estimate);
    }
    if (!result.ok) state.SkipWithError(result.message.c_str());
    // The count comes from the pooling result and is separate from the benchmark's own number of
    // passes.
    state.counters["iterations"] = result.iterations;
}
BENCHMARK(BM_PoolReml)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillmark
