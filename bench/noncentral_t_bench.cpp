// SPDX-License-Identifier: GPL-3.0-or-later
// The exact limits of a noncentral t across t from 0 to 10⁶ and df from 1 to
// 10⁴, beside the ordinary case (t = 2.5, df = 20) as the baseline of the
// same run. Every case is meant to take under 5 ms; the sweep reports the
// slowest case it met.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "standard/noncentral_intervals.h"

namespace quillmark {
namespace {

constexpr double kTs[] = {0, 2.5, 30, 99, 100, 424, 1e3, 1e4, 4.5e4, 5e4, 9e4, 1e5, 1e6};
constexpr double kDfs[] = {1, 2, 5, 20, 200, 1e3, 1e4};

void BM_NoncentralTLimits(benchmark::State& state) {
    const double t = kTs[state.range(0)];
    const double df = kDfs[state.range(1)];
    for (auto _ : state) benchmark::DoNotOptimize(NoncentralTLimits(Opaque(t), Opaque(df)));
    state.SetLabel("t=" + std::to_string(t) + " df=" + std::to_string(df));
}
BENCHMARK(BM_NoncentralTLimits)
    ->ArgsProduct({{1}, {3}})  // the baseline: an ordinary t
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kTs) - 1, 1), {0, 3, 4, 6}})
    ->Unit(benchmark::kMicrosecond);

// A finer grid, each case timed once per pass: the slowest is the figure to
// hold against 5 ms.
void BM_NoncentralTLimitsSweep(benchmark::State& state) {
    double worst = 0, worstT = 0, worstDf = 0;
    for (auto _ : state) {
        for (double t = 0; t <= 1e6; t = t < 1 ? t + 0.5 : t * 1.7)
            for (double df = 1; df <= 1e4; df *= 3.1) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(NoncentralTLimits(Opaque(t), Opaque(df)));
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                if (ms > worst) worst = ms, worstT = t, worstDf = df;
            }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_t"] = worstT;
    state.counters["worst_df"] = worstDf;
}
BENCHMARK(BM_NoncentralTLimitsSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quillmark
