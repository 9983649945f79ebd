// SPDX-License-Identifier: GPL-3.0-or-later
// The exact limits of a noncentral t across t from 0 to 10⁶ and df from 1 to
// 10⁴, beside the ordinary case (t = 2.5, df = 20) as the baseline of the
// same run. Every case is meant to take under 5 ms; the sweep reports the
// slowest case it met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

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

// A finer grid (990 cases), each case timed five times and its fastest kept,
// since on a shared machine a preemption is not the computation's cost: the
// slowest case is the figure to hold against 5 ms.
void BM_NoncentralTLimitsSweep(benchmark::State& state) {
    double worst = 0, worstT = 0, worstDf = 0;
    for (auto _ : state) {
        for (double t = 0; t <= 1e6; t = t < 1 ? t + 0.5 : t * 1.3)
            for (double df = 1; df <= 1e4; df *= 1.7) {
                double fastest = std::numeric_limits<double>::infinity();
                for (int run = 0; run < 5; ++run) {
                    const auto start = std::chrono::steady_clock::now();
                    benchmark::DoNotOptimize(NoncentralTLimits(Opaque(t), Opaque(df)));
                    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                    fastest = std::min(fastest, took.count());
                }
                if (fastest > worst) worst = fastest, worstT = t, worstDf = df;
            }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_t"] = worstT;
    state.counters["worst_df"] = worstDf;
}
BENCHMARK(BM_NoncentralTLimitsSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quillmark
