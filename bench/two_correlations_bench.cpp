// SPDX-License-Identifier: GPL-3.0-or-later
// One whole refresh tick of the two-correlations window (target: < 5 µs).
#ifdef QUILLMARK_BENCH_WINDOWS
#include <benchmark/benchmark.h>

#include "app/two_correlations_form.h"
#include "bench/bench_support.h"

namespace quillmark {
namespace {

void BM_TForm3Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm3 form;
    form.Edit1->setText("0.5");
    form.Edit2->setText("0.3");
    for (auto _ : state) form.Tick();
    if (form.Edit3->text() != "0.239786520600319") state.SkipWithError("wrong result");
}
BENCHMARK(BM_TForm3Tick);

}  // namespace
}  // namespace quillmark
#endif
