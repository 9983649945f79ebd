// SPDX-License-Identifier: GPL-3.0-or-later
// One interface to the core as each Extended path computes it, so a single
// program on x86 can set the x87 unit's results beside the software format's.
// both_paths.cpp is compiled twice: once into namespace x87 against the
// normal core, once into namespace portable against the core built on the
// software format (namespace quillmark renamed to quillmark_portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace differential {

struct Bits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const Bits&, const Bits&) = default;
};

// The value an operation gave, or the message of the fault it raised.
struct Outcome {
    Bits bits;
    std::string fault;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

enum class Operation { Add, Subtract, Multiply, Divide, Sqrt, Ln, Exp };

// How far apart two results lie, in units of the last place.
inline std::uint64_t UlpsApart(Bits a, Bits b) {
    __extension__ typedef __int128 Wide;
    const auto ordinal = [](Bits x) {
        // Subnormals continue the normal significands below the smallest
        // normal, so consecutive values have consecutive ordinals.
        const int biased = x.signExponent & 0x7FFF;
        const Wide magnitude = biased == 0 ? static_cast<Wide>(x.significand)
                                           : (static_cast<Wide>(biased) << 63) + (x.significand & ~(1ull << 63));
        return (x.signExponent & 0x8000) != 0 ? -magnitude : magnitude;
    };
    const Wide d = ordinal(a) - ordinal(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// Conversions to binary32/64 as their bit patterns, or the fault.
struct NarrowOutcome {
    std::uint64_t bits = 0;
    std::string fault;
    friend bool operator==(const NarrowOutcome&, const NarrowOutcome&) = default;
};

}  // namespace differential

#define QUILLMARK_DIFFERENTIAL_PATH(path)                                                                       \
    namespace path {                                                                                            \
    differential::Outcome Apply(differential::Operation operation, differential::Bits a, differential::Bits b); \
    differential::Bits FromInt64(std::int64_t v);                                                               \
    differential::Bits FromInt(int v);                                                                          \
    differential::Bits FromSingle(float v);                                                                     \
    differential::NarrowOutcome ToSingle(differential::Bits v);                                                 \
    differential::NarrowOutcome ToDouble(differential::Bits v);                                                 \
    differential::Outcome ReadReal(std::string_view text);                                                      \
    std::string Format(differential::Bits v);                                                                   \
    /* The calculators: counts, input kinds (true: real) and one case's texts.                                  \
     */                                                                                                         \
    std::size_t CalculatorCount();                                                                              \
    std::size_t ModeCount(std::size_t calculator);                                                              \
    std::vector<bool> RealInputs(std::size_t calculator, std::size_t mode);                                     \
    std::string Name(std::size_t calculator, std::size_t mode);                                                 \
    std::string EvaluateCase(std::size_t calculator, std::size_t mode, const std::vector<std::string>& texts);  \
    }

QUILLMARK_DIFFERENTIAL_PATH(x87)
QUILLMARK_DIFFERENTIAL_PATH(portable)
QUILLMARK_DIFFERENTIAL_PATH(pair)  // the software format without unsigned __int128

namespace differential {

// The software paths, each to be set beside x87.
struct Path {
    const char* name;
    decltype(&portable::Apply) apply;
    decltype(&portable::FromInt64) fromInt64;
    decltype(&portable::FromInt) fromInt;
    decltype(&portable::FromSingle) fromSingle;
    decltype(&portable::ToSingle) toSingle;
    decltype(&portable::ToDouble) toDouble;
    decltype(&portable::ReadReal) readReal;
    decltype(&portable::Format) format;
    decltype(&portable::EvaluateCase) evaluateCase;
};

#define QUILLMARK_DIFFERENTIAL_ENTRY(path)                                                                          \
    Path {                                                                                                          \
#path, &path::Apply, &path::FromInt64, &path::FromInt, &path::FromSingle, &path::ToSingle, &path::ToDouble, \
            &path::ReadReal, &path::Format, &path::EvaluateCase                                                     \
    }
inline const Path kSoftwarePaths[] = {QUILLMARK_DIFFERENTIAL_ENTRY(portable), QUILLMARK_DIFFERENTIAL_ENTRY(pair)};

}  // namespace differential
