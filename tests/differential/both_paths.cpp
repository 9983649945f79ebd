// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/differential/both_paths.h"

#include <bit>
#include <cstring>

#include "catalogue/catalogue.h"
#include "numtext/extended.h"
#include "numtext/faults.h"
#include "numtext/number_text.h"

namespace DIFFERENTIAL_PATH {
namespace {

using quillmark::Extended;

// Takes the bit pattern as it is, with no rounding on the way in. Callers see only the
// differential types, since the Extended behind them differs between the builds.
Extended Value(differential::Bits b) { return quillmark::FromBits({b.signExponent, b.significand}); }

differential::Bits BitsOf(Extended x) {
    const quillmark::ExtendedBits b = quillmark::Bits(x);
    return {b.signExponent, b.significand};
}

// Runs f inside the try block and turns a fault into its message. On a fault the bits stay zero,
// so two outcomes are equal only if both value and message agree.
template <typename F>
differential::Outcome Catch(F f) {
    try {
        return {BitsOf(f()), {}};
    } catch (const quillmark::Exception& e) {
        return {{}, e.what()};
    }
}

}  // namespace

// The operands are built before the guarded call, so only faults of the operation itself become an
// outcome. Sqrt, Ln and Exp ignore b.
differential::Outcome Apply(differential::Operation operation, differential::Bits a, differential::Bits b) {
    using differential::Operation;
    const Extended x = Value(a), y = Value(b);
    return Catch([&] {
        switch (operation) {
        case Operation::Add:
            return x + y;
        case Operation::Subtract:
            return x - y;
        case Operation::Multiply:
            return x * y;
        case Operation::Divide:
            return x / y;
        case Operation::Sqrt:
            return quillmark::Sqrt(x);
        case Operation::Ln:
            return quillmark::Ln(x);
        case Operation::Exp:
            return quillmark::Exp(x);
        }
        // Reached only for a value outside the enumeration; it gives the lambda a result on every
        // path.
        return x;
    });
}

differential::Bits FromInt64(std::int64_t v) { return BitsOf(Extended(v)); }
differential::Bits FromInt(int v) { return BitsOf(Extended(v)); }
differential::Bits FromSingle(float v) { return BitsOf(Extended(v)); }

// The bit pattern is returned instead of the float, so that -0 differs from 0 and a NaN equals
// itself. The 32 bits are widened to 64 with zeros.
differential::NarrowOutcome ToSingle(differential::Bits v) {
    try {
        return {std::bit_cast<std::uint32_t>(quillmark::ToSingle(Value(v))), {}};
    } catch (const quillmark::Exception& e) {
        return {0, e.what()};
    }
}

// There is no handler here, unlike in ToSingle, so the fault text is empty in whatever this
// returns.
differential::NarrowOutcome ToDouble(differential::Bits v) {
    return {std::bit_cast<std::uint64_t>(quillmark::ToDouble(Value(v))), {}};
}

differential::Outcome ReadReal(std::string_view text) {
    return Catch([&] { return quillmark::ReadRealText(text); });
}

std::string Format(differential::Bits v) { return quillmark::FormatResult(Value(v)).str(); }

std::size_t CalculatorCount() { return quillmark::Calculators().size(); }
// The index must be below CalculatorCount(), and mode indices elsewhere below this count.
std::size_t ModeCount(std::size_t calculator) { return quillmark::Calculators()[calculator].modes.size(); }

// One flag per input, in the order in which EvaluateCase expects its texts.
std::vector<bool> RealInputs(std::size_t calculator, std::size_t mode) {
    std::vector<bool> real;
    for (const auto& input : quillmark::Calculators()[calculator].modes[mode].inputs)
        real.push_back(input.kind == quillmark::InputKind::Real);
    return real;
}

std::string Name(std::size_t calculator, std::size_t mode) {
    const auto& c = quillmark::Calculators()[calculator];
    return std::string(c.name) + " " + std::string(c.modes[mode].name);
}

// The outcome as one text: its kind, its message and every result's state
// and text.
std::string EvaluateCase(std::size_t calculator, std::size_t mode, const std::vector<std::string>& texts) {
    const auto& m = quillmark::Calculators()[calculator].modes[mode];
    // The views point into texts, which must stay unchanged until Evaluate returns.
    std::vector<std::string_view> views(texts.begin(), texts.end());
    quillmark::Evaluation outcome;
    quillmark::Evaluate(m, quillmark::SpanInputTexts(views), outcome);
    std::string all = std::to_string(static_cast<int>(outcome.kind)) + "|" + outcome.message;
    // The number of results comes from the mode, and states and texts are read only up to it. The
    // line has the form kind|message|state:text|state:text, so one string comparison covers the
    // whole case.
    for (std::size_t i = 0; i < m.results.size(); ++i)
        all += "|" + std::to_string(static_cast<int>(outcome.states[i])) + ":" + outcome.texts[i].str();
    return all;
}

}  // namespace DIFFERENTIAL_PATH
