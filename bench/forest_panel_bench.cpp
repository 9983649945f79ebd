// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet window's forest plot panel with figures of 20 and 200 rows (the
// most the figure draws): reading a new figure into the panel, and painting
// what a panel 400 pixels high shows of it, as each step of a scroll does
// (Qt's renderer reads through the whole figure for any part of it). Beside
// them in the same run, the baseline: the core making that figure (pooling
// and the SVG text), the work behind every redraw.
#include <benchmark/benchmark.h>

#ifdef QUILLMARK_BENCH_WINDOWS
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "app/forest_plot_view.h"
#include "bench/bench_support.h"
#include "sheet/forest.h"

namespace quillmark {
namespace {

std::vector<PoolStudy> Studies(int count, double shift) {
    std::vector<PoolStudy> studies;
    for (int i = 0; i < count; ++i)
        studies.push_back({0.1 * (i % 9) - 0.3 + shift, 0.02 + 0.001 * (i % 13),
                           ForestLabel("Study " + std::to_string(i + 1) + " et al.", "anxiety")});
    return studies;
}

std::string Figure(int count, double shift) { return MakeForestFigure(Studies(count, shift), {}, {}, Metric::Smd).svg; }

void BM_ForestFigureMade(benchmark::State& state) {
    const std::vector<PoolStudy> studies = Studies(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(MakeForestFigure(studies, {}, {}, Metric::Smd).svg.size());
}
BENCHMARK(BM_ForestFigureMade)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ForestPanelReads(benchmark::State& state) {
    EnsureQtApplication();
    const int count = static_cast<int>(state.range(0));
    const std::string figures[] = {Figure(count, 0), Figure(count, 0.01)};
    ForestPlotView view;
    view.resize(620, 400);
    int next = 0;
    for (auto _ : state) view.SetFigure(figures[next ^= 1], QString());
}
BENCHMARK(BM_ForestPanelReads)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ForestPanelPaintsAScreen(benchmark::State& state) {
    EnsureQtApplication();
    ForestPlotView view;
    view.resize(620, 400);
    view.SetFigure(Figure(static_cast<int>(state.range(0)), 0), QString());
    QWidget* drawing = view.Drawing();
    drawing->resize(600, drawing->heightForWidth(600));
    QImage screen(600, 400, QImage::Format_ARGB32_Premultiplied);
    int top = 0;
    for (auto _ : state) {
        QPainter painter(&screen);
        // A different part each time, as a scroll shows it.
        top = (top + 400) % std::max(drawing->height() - 400, 1);
        drawing->render(&painter, QPoint(), QRegion(0, top, 600, 400));
    }
}
BENCHMARK(BM_ForestPanelPaintsAScreen)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmark
#endif
