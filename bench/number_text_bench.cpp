// SPDX-License-Identifier: GPL-3.0-or-later
// The number text rules beside the C library on the same work, and one whole
// tick of the two-correlations window. Targets (ratios within one run):
// reading a short field text <= 1/2 of strtold, FormatResult <= 1/4 of
// snprintf("%.17Le"), a whole tick < 5 µs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "calculators/two_correlations.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

constexpr const char* kFieldText = "0.299999";

void BM_ReadRealText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRealText(kFieldText));
}
BENCHMARK(BM_ReadRealText);

void BM_Baseline_strtold(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(kFieldText, nullptr));
}
BENCHMARK(BM_Baseline_strtold);

constexpr Single kShownSingle = 0.239786520600319f;
const Extended kShownValue(kShownSingle);

void BM_FormatResult(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FormatResult(kShownValue));
}
BENCHMARK(BM_FormatResult);

void BM_Baseline_snprintf_17Le(benchmark::State& state) {
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(kShownSingle));
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_Baseline_snprintf_17Le);

void BM_ComputeTwoCorrelations(benchmark::State& state) {
    Single r1 = 0.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r1);
        benchmark::DoNotOptimize(ComputeTwoCorrelations({r1, 0.3f}));
    }
}
BENCHMARK(BM_ComputeTwoCorrelations);

}  // namespace
}  // namespace quillmark
