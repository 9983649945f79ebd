// SPDX-License-Identifier: GPL-3.0-or-later
// The t-test, chi-square/z and beta-weight computations, and one whole
// refresh tick of each of their windows.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "calculators/beta_weight.h"
#include "calculators/chi_square_z.h"
#include "calculators/t_test.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include "app/beta_weight_form.h"
#include "app/chi_square_z_form.h"
#include "app/t_test_form.h"
#endif

namespace quillmark {
namespace {

// The inputs are built once, ahead of the loop, so only the computation is timed, and
// DoNotOptimize keeps its otherwise unused result from being dropped. The type of the inputs picks
// the ComputeTTest overload.
void BM_ComputeTTestDependent(benchmark::State& state) {
    const TTestDependentInputs inputs{Opaque(2.5f), Opaque(20), Opaque(0.5f)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTTest(inputs));
}
BENCHMARK(BM_ComputeTTestDependent);

void BM_ComputeTTestIndependent(benchmark::State& state) {
    const TTestIndependentInputs inputs{Opaque(2.5f), Opaque(20), Opaque(25)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTTest(inputs));
}
BENCHMARK(BM_ComputeTTestIndependent);

void BM_ComputeChiSquareZ2x2(benchmark::State& state) {
    const ChiSquareZ2x2Inputs table{Opaque(3.84f), Opaque(100)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeChiSquareZ(table));
}
BENCHMARK(BM_ComputeChiSquareZ2x2);

void BM_ComputeChiSquareZRxC(benchmark::State& state) {
    const ChiSquareZRxCInputs table{Opaque(12.0f), Opaque(3), Opaque(4)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeChiSquareZ(table));
}
BENCHMARK(BM_ComputeChiSquareZRxC);

void BM_ComputeChiSquareZZValue(benchmark::State& state) {
    const ChiSquareZZValueInputs statistic{Opaque(1.96f), Opaque(100)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeChiSquareZ(statistic));
}
BENCHMARK(BM_ComputeChiSquareZZValue);

// 0.3 lies between 0 and 0.5, so this times the path that adds 0.05 in extended precision; a
// negative or out-of-range weight returns before that step.
void BM_ComputeBetaWeight(benchmark::State& state) {
    const Single beta = Opaque(0.3f);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeBetaWeight({beta}));
}
BENCHMARK(BM_ComputeBetaWeight);

#ifdef QUILLMARK_BENCH_WINDOWS
// The fields are filled before the loop, so the ticks all start from the same text and setting it
// is not timed.
void BM_TForm8Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm8 form;
    form.Edit1->setText("2.5");
    form.Edit2->setText("20");
    form.Edit4->setText("0.5");
    for (auto _ : state) form.Tick();
    // Read after the loop, when the field holds what the last tick left: 2.5 / √20 = 0.559017,
    // with the further digits those of a single. A mismatch marks the run as failed.
    if (form.Edit5->text() != "0.55901700258255") state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm8Tick);

void BM_TForm9Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm9 form;
    form.Edit1->setText("3.84");
    form.Edit4->setText("100");
    for (auto _ : state) form.Tick();
    // 3.84 / 100 = 0.0384; the trailing digits come from rounding to single, and the comparison is
    // of the exact text.
    if (form.Edit5->text() != "0.0384000018239021") state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm9Tick);

void BM_TForm10Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm10 form;
    form.Edit1->setText("0.3");
    for (auto _ : state) form.Tick();
    // 0.3 + 0.05, rounded to single, is shown with these digits rather than as 0.35.
    if (form.Edit2->text() != "0.350000023841858") state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm10Tick);
#endif

}  // namespace
}  // namespace quillmark
