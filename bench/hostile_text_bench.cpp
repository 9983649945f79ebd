// SPDX-License-Identifier: GPL-3.0-or-later
// Reading time of hostile field texts grows with their length and no faster:
// each text at 10 KB and at 10 MB. Linear time shows as the same bytes per
// second for both sizes (a quadratic reader would be 1000 times slower per
// byte at 10 MB).
#include <benchmark/benchmark.h>

#include <string>

#include "numtext/number_text.h"

namespace quillmark {
namespace {

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    text.resize(bytes);
    return text;
}

// Texts made for a length: digits that overflow, zeros that read as 0, blanks
// around a number, and digits with a stray letter at the end.
enum Shape { kDigits, kZeros, kBlanksAroundANumber, kStrayLetterAtTheEnd };

std::string HostileText(Shape shape, std::size_t bytes) {
    switch (shape) {
    case kDigits:
        return Repeat("123456789", bytes);
    case kZeros:
        return std::string(bytes, '0');
    case kBlanksAroundANumber:
        return Repeat(" \t", bytes / 2) + "2.5" + Repeat("\r\n", bytes / 2);
    case kStrayLetterAtTheEnd:
        return Repeat("7", bytes - 1) + "x";
    }
    return {};
}

template <typename Read>
void ReadHostileText(benchmark::State& state, Read read) {
    const std::string text = HostileText(static_cast<Shape>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(read(text));
        } catch (const EConvertError&) {
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_HostileRealText(benchmark::State& state) { ReadHostileText(state, ReadRealText); }
void BM_HostileIntegerText(benchmark::State& state) { ReadHostileText(state, ReadIntegerText); }

// Arguments: the shape, then the length (10 KB, 10 MB).
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape", "bytes"})->Unit(benchmark::kMicrosecond);
    for (int shape : {kDigits, kZeros, kBlanksAroundANumber, kStrayLetterAtTheEnd})
        for (long bytes : {10L << 10, 10L << 20}) b->Args({shape, bytes});
}
BENCHMARK(BM_HostileRealText)->Apply(Sizes);
BENCHMARK(BM_HostileIntegerText)->Apply(Sizes);

}  // namespace
}  // namespace quillmark
