// SPDX-License-Identifier: GPL-3.0-or-later
// The two-groups computation in both modes and one whole refresh tick of its
// window in each mode (target: < 5 µs a tick).
#include <benchmark/benchmark.h>

#include "calculators/two_groups.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include "app/two_groups_form.h"
#include "bench/bench_support.h"
#endif

namespace quillmark {
namespace {

void BM_ComputeTwoGroupsEqual(benchmark::State& state) {
    Single m1 = 5.2f;
    for (auto _ : state) {
        // Passing m1 by reference makes the compiler assume it may have changed, so the call
        // cannot be folded to a constant or moved out of the loop, although the other arguments
        // are literals.
        benchmark::DoNotOptimize(m1);
        benchmark::DoNotOptimize(ComputeTwoGroups(TwoGroupsEqualInputs{m1, 1.3f, 6.1f, 1.5f, 50}));
    }
}
BENCHMARK(BM_ComputeTwoGroupsEqual);

void BM_ComputeTwoGroupsDifferent(benchmark::State& state) {
    Single m1 = 5.2f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m1);
        benchmark::DoNotOptimize(ComputeTwoGroups(TwoGroupsDifferentInputs{m1, 1.3f, 6.1f, 1.5f, 30, 20}));
    }
}
BENCHMARK(BM_ComputeTwoGroupsDifferent);

#ifdef QUILLMARK_BENCH_WINDOWS
// Fills the size fields of both modes whichever is timed, so the two runs differ only in the radio
// button and the expected text.
void TickBench(benchmark::State& state, bool equalSizes) {
    EnsureQtApplication();
    TForm2 form;
    if (!equalSizes) form.RadioButton2->setChecked(true);
    form.Edit1->setText("10");
    form.Edit2->setText("2");
    form.Edit3->setText("12");
    form.Edit4->setText("2");
    form.Edit5->setText("40");
    form.Edit9->setText("20");
    form.Edit10->setText("20");
    for (auto _ : state) form.Tick();
    // The two texts part at the sixth decimal (0.760250 against 0.760252), so a form ticking in
    // the wrong mode fails the check instead of passing as a near match.
    const char* expected = equalSizes ? "0.760250091552734" : "0.760252177715302";
    if (form.Edit8->text() != expected) state.SkipWithError("wrong result");
}

void BM_TForm2TickEqual(benchmark::State& state) { TickBench(state, true); }
BENCHMARK(BM_TForm2TickEqual);

void BM_TForm2TickDifferent(benchmark::State& state) { TickBench(state, false); }
BENCHMARK(BM_TForm2TickDifferent);
#endif

}  // namespace
}  // namespace quillmark
