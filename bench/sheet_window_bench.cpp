// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet window with 10,000 rows: opening the file (read, computed,
// shown in the table) and a change of metric (every row recomputed), each
// beside its baseline in the same run: the same rows computed by the core
// alone, with no window.
#include <benchmark/benchmark.h>

#ifdef QUILLMARK_BENCH_WINDOWS
#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/sheet_table_model.h"
#include "app/sheet_window.h"
#include "bench/bench_support.h"
#include "sheet/sheet_writers.h"

namespace quillmark {
namespace {

constexpr int kRows = 10000;

// A mixed sheet: means, a t, a 2×2 table and a correlation in turn.
std::string MixedSheet() {
    std::string text = "study,calculator,mode,sign,m1,s1,m2,s2,n1,n2,t,a,b,c,d,r,n\r\n";
    for (int i = 0; i < kRows; ++i) {
        const std::string study = "Study " + std::to_string(i);
        switch (i % 4) {
        case 0:
            text += study + ",two-groups,different,,5." + std::to_string(i % 10) + ",1.3,6.1,1.5,30,20,,,,,,,\r\n";
            break;
        case 1:
            text += study + ",t-test,independent,,,,,,15,17,2." + std::to_string(i % 10) + ",,,,,,\r\n";
            break;
        case 2:
            text += study + ",risk-ratios,,,,,,,,,,12,18,7,23,,\r\n";
            break;
        default:
            text += study + ",correlation,,,,,,,,,,,,,,0.3" + std::to_string(i % 10) + ",50\r\n";
        }
    }
    return text;
}

QString SheetFile(QTemporaryDir& dir) {
    const QString path = dir.filePath("sheet.csv");
    QFile file(path);
    const std::string text = MixedSheet();
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

void BM_SheetWindowOpen10000(benchmark::State& state) {
    EnsureQtApplication();
    QTemporaryDir dir;
    const QString path = SheetFile(dir);
    SheetWindow window;
    window.show();
    for (auto _ : state) {
        if (!window.OpenFile(path)) state.SkipWithError("not opened");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SheetWindowOpen10000)->Unit(benchmark::kMillisecond);

void BM_SheetWindowMetricChange10000(benchmark::State& state) {
    EnsureQtApplication();
    QTemporaryDir dir;
    SheetWindow window;
    window.show();
    if (!window.OpenFile(SheetFile(dir))) state.SkipWithError("not opened");
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % window.MetricBox->count();
        window.MetricBox->setCurrentIndex(next);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SheetWindowMetricChange10000)->Unit(benchmark::kMillisecond);

// The baseline: the 10,000 rows computed once on one metric by the core.
void BM_SheetRowsComputed10000(benchmark::State& state) {
    EnsureQtApplication();
    QTemporaryDir dir;
    SheetWindow window;
    if (!window.OpenFile(SheetFile(dir))) state.SkipWithError("not opened");
    const SheetTableModel& model = *window.Model();
    SheetOptions options;
    for (auto _ : state) {
        for (int row = 0; row < model.rowCount(); ++row) {
            const SheetRowTexts& texts = model.RowTexts(row);
            benchmark::DoNotOptimize(
                ComputeSheetRow(model.Header(), SheetCells(texts.begin(), texts.end()), options).yi);
        }
    }
}
BENCHMARK(BM_SheetRowsComputed10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmark
#endif
