// SPDX-License-Identifier: GPL-3.0-or-later
// η2 and d from U, W and H; RR, OR, Q and RD; and one whole tick of each of
// their windows.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "calculators/non_parametric.h"
#include "calculators/risk_ratios.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include "app/non_parametric_form.h"
#include "app/risk_ratios_form.h"
#endif

namespace quillmark {
namespace {

// The argument picks the test: 0 is Mann-Whitney, 1 is Wilcoxon, and anything else falls through
// to Kruskal-Wallis. The timed loop covers both steps, since each pass computes η2 and hands it to
// ComputeNonParametricD.
void BM_ComputeNonParametric(benchmark::State& state) {
    const auto etaSquared = [test = state.range(0)] {
        if (test == 0) return ComputeNonParametric(NonParametricMannWhitneyInputs{20.0f, 10, 12}).etaSquared;
        if (test == 1) return ComputeNonParametric(NonParametricWilcoxonInputs{50.0f, 20}).etaSquared;
        return ComputeNonParametric(NonParametricKruskalWallisInputs{8.5f, 30, 3}).etaSquared;
    };
    for (auto _ : state) benchmark::DoNotOptimize(ComputeNonParametricD(etaSquared()));
}
BENCHMARK(BM_ComputeNonParametric)->ArgName("test")->DenseRange(0, 2);

void BM_ComputeRiskRatios(benchmark::State& state) {
    // The inputs are not const because DoNotOptimize(a) makes the compiler assume a may have
    // changed, so the computation cannot be moved out of the loop.
    Single a = 15, b = 35, c = 25, d = 25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(ComputeRiskRatios({a, b, c, d}));
    }
}
BENCHMARK(BM_ComputeRiskRatios);

#ifdef QUILLMARK_BENCH_WINDOWS
void BM_TForm11Tick(benchmark::State& state) {
    // Qt needs the application to exist before any widget is constructed.
    EnsureQtApplication();
    TForm11 form;
    form.Edit1->setText("20");
    form.Edit2->setText("10");
    form.Edit3->setText("12");
    for (auto _ : state) form.Tick();
    // Checked after the loop, so the comparison is not timed. By hand: z = (20 - 60) / √230 ≈
    // -2.637, z² / 22 ≈ 0.3162, and d = 2√(0.3162 / 0.6838) ≈ 1.360.
    if (form.Edit4->text() != "0.316205561161041" || form.Edit5->text() != "1.36004090309143")
        state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm11Tick);

void BM_TForm12Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm12 form;
    form.Edit4->setText("15");
    form.Edit5->setText("35");
    form.Edit6->setText("25");
    form.Edit7->setText("25");
    for (auto _ : state) form.Tick();
    // The risks are 15/50 = 0.3 and 25/50 = 0.5, so RR is 0.6 and RD is -0.2; the further digits
    // are those of the nearest single-precision values.
    if (form.Edit1->text() != "0.600000023841858" || form.Edit8->text() != "-0.200000002980232")
        state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm12Tick);
#endif

}  // namespace
}  // namespace quillmark
