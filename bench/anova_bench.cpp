// SPDX-License-Identifier: GPL-3.0-or-later
// The three ANOVA computations, in each of their modes, and one whole refresh
// tick of each of their windows in each mode (target: < 5 µs a tick).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "bench/bench_support.h"
#include "calculators/anova_groups_i.h"
#include "calculators/anova_groups_ii.h"
#include "calculators/anova_two_groups.h"

#ifdef QUILLMARK_BENCH_WINDOWS
#include "app/anova_groups_i_form.h"
#include "app/anova_groups_ii_form.h"
#include "app/anova_two_groups_form.h"
#endif

namespace quillmark {
namespace {

void BM_ComputeAnovaTwoGroups(benchmark::State& state) {
    const Single f = Opaque(4.0f);
    const std::int32_t n1 = Opaque(10);
    const std::int32_t n2 = Opaque(10);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAnovaTwoGroups({f, n1, n2}));
}
BENCHMARK(BM_ComputeAnovaTwoGroups);

template <Variability pattern>
void ComputeGroups1Bench(benchmark::State& state) {
    const AnovaMultipleGroups1Inputs<pattern> inputs{Opaque(12.0f), Opaque(10.0f), Opaque(4.0f), Opaque(4)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAnovaMultipleGroups1(inputs));
}

void BM_ComputeAnovaMultipleGroups1Minimum(benchmark::State& state) {
    ComputeGroups1Bench<Variability::Minimum>(state);
}
BENCHMARK(BM_ComputeAnovaMultipleGroups1Minimum);

void BM_ComputeAnovaMultipleGroups1Intermediate(benchmark::State& state) {
    ComputeGroups1Bench<Variability::Intermediate>(state);
}
BENCHMARK(BM_ComputeAnovaMultipleGroups1Intermediate);

void BM_ComputeAnovaMultipleGroups1Maximum(benchmark::State& state) {
    ComputeGroups1Bench<Variability::Maximum>(state);
}
BENCHMARK(BM_ComputeAnovaMultipleGroups1Maximum);

void BM_ComputeAnovaMultipleGroups2FValue(benchmark::State& state) {
    const AnovaMultipleGroups2FValueInputs inputs{Opaque(5.2f), Opaque(3)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAnovaMultipleGroups2(inputs));
}
BENCHMARK(BM_ComputeAnovaMultipleGroups2FValue);

void BM_ComputeAnovaMultipleGroups2GroupVariation(benchmark::State& state) {
    const AnovaMultipleGroups2GroupVariationInputs inputs{Opaque(40.0f), Opaque(160.0f)};
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAnovaMultipleGroups2(inputs));
}
BENCHMARK(BM_ComputeAnovaMultipleGroups2GroupVariation);

#ifdef QUILLMARK_BENCH_WINDOWS
// Runs one tick and reports whether it showed what the user should see. A
// tick that blanks its results or reports a fault takes a shorter path than
// the one a user waits for, so only a tick that passes this is timed.
template <class Form>
bool TickShows(benchmark::State& state, Form& form, std::initializer_list<std::pair<QLineEdit*, const char*>> results) {
    form.Tick();
    for (const auto& [field, expected] : results) {
        if (field->text() != expected) {
            state.SkipWithError("wrong result");
            return false;
        }
    }
    return true;
}

void BM_TForm6Tick(benchmark::State& state) {
    EnsureQtApplication();
    TForm6 form;
    form.Edit1->setText("4");
    form.Edit2->setText("10");
    form.Edit3->setText("10");
    if (!TickShows(state, form, {{form.Edit4, "0.942809045314789"}})) return;
    for (auto _ : state) form.Tick();
}
BENCHMARK(BM_TForm6Tick);

// Every change of pattern empties the window, so the pattern is chosen first.
void TForm7TickBench(benchmark::State& state, QRadioButton* TForm7::*pattern, const char* expectedF) {
    EnsureQtApplication();
    TForm7 form;
    (form.*pattern)->setChecked(true);
    form.Edit1->setText("12");
    form.Edit2->setText("10");
    form.Edit3->setText("4");
    form.Edit6->setText("4");
    if (!TickShows(state, form, {{form.Edit4, expectedF}, {form.Edit5, "0.5"}})) return;
    for (auto _ : state) form.Tick();
}

void BM_TForm7TickMinimum(benchmark::State& state) {
    TForm7TickBench(state, &TForm7::RadioButton1, "0.176776692271233");
}
BENCHMARK(BM_TForm7TickMinimum);

void BM_TForm7TickIntermediate(benchmark::State& state) {
    TForm7TickBench(state, &TForm7::RadioButton2, "0.186338990926743");
}
BENCHMARK(BM_TForm7TickIntermediate);

void BM_TForm7TickMaximum(benchmark::State& state) { TForm7TickBench(state, &TForm7::RadioButton3, "0.25"); }
BENCHMARK(BM_TForm7TickMaximum);

void BM_TForm13TickFValue(benchmark::State& state) {
    EnsureQtApplication();
    TForm13 form;
    form.Edit1->setText("5.2");
    form.Edit2->setText("3");
    if (!TickShows(state, form, {{form.Edit3, "1.31656110286713"}})) return;
    for (auto _ : state) form.Tick();
}
BENCHMARK(BM_TForm13TickFValue);

void BM_TForm13TickGroupVariation(benchmark::State& state) {
    EnsureQtApplication();
    TForm13 form;
    form.RadioButton2->setChecked(true);  // enables the group-variation fields
    form.Edit4->setText("40");
    form.Edit5->setText("160");
    if (!TickShows(state, form, {{form.Edit6, "0.200000002980232"}})) return;
    for (auto _ : state) form.Tick();
}
BENCHMARK(BM_TForm13TickGroupVariation);
#endif

}  // namespace
}  // namespace quillmark
