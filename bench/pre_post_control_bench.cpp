// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-post-control computation and one whole refresh tick of its window
// (target: < 5 µs a tick).
#include <benchmark/benchmark.h>

#include <iterator>

#include "bench/bench_support.h"
#include "calculators/pre_post_control.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include "app/pre_post_control_form.h"
#endif

namespace quillmark {
namespace {

void BM_ComputePrePostControl(benchmark::State& state) {
    const PrePostControlInputs in{Opaque(50.0f), Opaque(60.0f), Opaque(51.0f), Opaque(53.0f),
                                  Opaque(10.0f), Opaque(12.0f), Opaque(9.0f),  Opaque(11.0f),
                                  Opaque(30),    Opaque(28),    Opaque(32),    Opaque(30)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputePrePostControl(in));
}
BENCHMARK(BM_ComputePrePostControl);

#ifdef QUILLMARK_BENCH_WINDOWS
void BM_TForm4Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm4 form;
    QLineEdit* const inputs[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,  form.Edit5,  form.Edit6,
                                 form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12};
    const char* const texts[] = {"50", "60", "51", "53", "10", "12", "9", "11", "30", "28", "32", "30"};
    for (std::size_t i = 0; i < std::size(inputs); ++i) inputs[i]->setText(texts[i]);
    // A tick that blanks its results or reports a fault takes a shorter path
    // than the one a user waits for; time only one that shows both results.
    form.Tick();
    if (form.Edit13->text() != "0.714367866516113" || form.Edit14->text() != "0.831842184066772") {
        state.SkipWithError("wrong result");
        return;
    }
    for (auto _ : state) form.Tick();
}
BENCHMARK(BM_TForm4Tick);
#endif

}  // namespace
}  // namespace quillmark
