// SPDX-License-Identifier: GPL-3.0-or-later
// Extended on the x87 unit and in software, side by side in one run: this
// file is compiled twice on x86, once as is ("x87") and once on the software
// format under a renamed namespace ("software"). The figures of one pair are
// comparable; a whole window tick on the software format is in the run of a
// -DQUILLMARK_PORTABLE_EXTENDED=ON build (scripts/bench-extended).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "numtext/extended.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

#if QUILLMARK_PORTABLE_EXTENDED
constexpr const char* kPath = "software";
#else
constexpr const char* kPath = "x87";
#endif

// Operands of a typical tick: single-precision inputs and an extended
// intermediate.
const Extended kA = Extended(Opaque(5.2f)) / Extended(3);
const Extended kB = Extended(Opaque(1.3f));

template <Extended (*operation)(Extended, Extended)>
void Binary(benchmark::State& state) {
    Extended a = kA;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(operation(a, kB));
    }
}

Extended Add(Extended a, Extended b) { return a + b; }
Extended Subtract(Extended a, Extended b) { return a - b; }
Extended Multiply(Extended a, Extended b) { return a * b; }
Extended Divide(Extended a, Extended b) { return a / b; }

template <Extended (*function)(Extended)>
void Unary(benchmark::State& state, Extended x) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(function(x));
    }
}

void ReadText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRealText("0.299999"));
}

void Format(benchmark::State& state) {
    const Extended shown(Opaque(0.239786520600319f));
    for (auto _ : state) benchmark::DoNotOptimize(FormatResult(shown));
}

const bool kRegistered = [] {
    const std::string suffix = std::string("/") + kPath;
    benchmark::RegisterBenchmark(("BM_ExtendedAdd" + suffix).c_str(), Binary<Add>);
    benchmark::RegisterBenchmark(("BM_ExtendedSubtract" + suffix).c_str(), Binary<Subtract>);
    benchmark::RegisterBenchmark(("BM_ExtendedMultiply" + suffix).c_str(), Binary<Multiply>);
    benchmark::RegisterBenchmark(("BM_ExtendedDivide" + suffix).c_str(), Binary<Divide>);
    benchmark::RegisterBenchmark(("BM_ExtendedSqrt" + suffix).c_str(), Unary<Sqrt>, kA);
    benchmark::RegisterBenchmark(("BM_ExtendedLn" + suffix).c_str(), Unary<Ln>, kA);
    benchmark::RegisterBenchmark(("BM_ExtendedExp" + suffix).c_str(), Unary<Exp>, -kA);
    benchmark::RegisterBenchmark(("BM_ExtendedReadRealText" + suffix).c_str(), ReadText);
    benchmark::RegisterBenchmark(("BM_ExtendedFormatResult" + suffix).c_str(), Format);
    return true;
}();

}  // namespace
}  // namespace quillmark
