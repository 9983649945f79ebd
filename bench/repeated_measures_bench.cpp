// SPDX-License-Identifier: GPL-3.0-or-later
// The repeated-measures computation and one whole refresh tick of its window
// (target: < 5 µs a tick).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"
#include "calculators/repeated_measures.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include <QStringList>

#include "app/repeated_measures_form.h"
#endif

namespace quillmark {
namespace {

void BM_ComputeRepeatedMeasures(benchmark::State& state) {
    const Single m1 = Opaque(10.0f);
    const Single m2 = Opaque(12.0f);
    const Single s1 = Opaque(4.0f);
    const Single s2 = Opaque(5.0f);
    const Single r = Opaque(0.6f);
    const std::int32_t n = Opaque(30);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeRepeatedMeasures({m1, m2, s1, s2, r, n}));
}
BENCHMARK(BM_ComputeRepeatedMeasures);

#ifdef QUILLMARK_BENCH_WINDOWS
void BM_TForm5Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm5 form;
    form.Edit1->setText("10");
    form.Edit2->setText("12");
    form.Edit3->setText("4");
    form.Edit4->setText("5");
    form.Edit5->setText("0.6");
    form.Edit6->setText("30");
    // A tick that blanks its results or reports a fault takes a shorter path
    // than the one a user waits for; time only one that shows all seven.
    form.Tick();
    const QStringList shown{form.Edit7->text(),  form.Edit8->text(),  form.Edit9->text(), form.Edit10->text(),
                            form.Edit11->text(), form.Edit12->text(), form.Edit13->text()};
    const QStringList expected{"0.55901700258255",  "0.542326152324677", "0.0264668571949005", "1.05818544745445",
                               "0.108056847751141", "0.976595456898212", "0.444444447755814"};
    if (shown != expected) {
        state.SkipWithError("wrong result");
        return;
    }
    for (auto _ : state) form.Tick();
}
BENCHMARK(BM_TForm5Tick);
#endif

}  // namespace
}  // namespace quillmark
