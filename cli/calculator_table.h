// The twelve calculators as the command line sees them: names, modes, inputs
// and results, and one case evaluated from texts to result texts.
//
// A case reads its input texts in the order its window reads its fields, with
// the same text rules and single rounding, so the first input that fails is the
// one a window would stop at, and the result texts are the window's texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numtext/number_text.h"

namespace quillmark::cli {

inline constexpr std::size_t kMaxInputs = 12;
inline constexpr std::size_t kMaxResults = 7;

enum class InputKind { Real, Integer };

struct InputDescription {
    std::string_view name;     // the NAME of NAME=VALUE and the CSV column
    InputKind kind;
    std::string_view meaning;  // one line for --help
};

struct ResultDescription {
    std::string_view name;
    std::string_view meaning;
};

// A result a window leaves blank is an empty text.
using ResultTexts = std::array<ResultText, kMaxResults>;

class CaseInputs;

struct ModeDescription {
    std::string_view name;     // empty for a calculator without modes
    std::string_view meaning;
    std::span<const InputDescription> inputs;
    std::span<const ResultDescription> results;
    // Throws what reading or computing throws; see EvaluateCase.
    void (*evaluate)(const CaseInputs& in, ResultTexts& out);
};

struct CalculatorDescription {
    std::string_view name;
    std::string_view title;  // one line for --list
    std::span<const ModeDescription> modes;  // the first is the default
};

// Every calculator, in the launcher's order.
std::span<const CalculatorDescription> Calculators();
// nullptr for an unknown name. Names are matched exactly.
const CalculatorDescription* FindCalculator(std::string_view name);
// The mode named `name`, the default one for an empty name; nullptr when the
// calculator has no such mode.
const ModeDescription* FindMode(const CalculatorDescription& calculator, std::string_view name);
// The position of `name` in the mode's inputs, or -1.
int InputIndex(const ModeDescription& mode, std::string_view name);

// An input that does not read: its text is not a number, or its value lies
// beyond single precision. what() is "<name>: <problem>" without a full stop.
class InputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input texts of one case, in the order of mode.inputs.
class CaseInputs {
public:
    CaseInputs(const ModeDescription& mode, std::span<const std::string_view> texts)
        : mode_(mode), texts_(texts) {}

    // ToSingle(ReadRealText(text)). Throws InputFailure naming the input.
    Single Real(std::size_t index) const;
    // ReadIntegerText(text). Throws InputFailure naming the input.
    std::int32_t Integer(std::size_t index) const;

private:
    const ModeDescription& mode_;
    std::span<const std::string_view> texts_;
};

struct CaseOutcome {
    enum class Kind {
        Computed,      // results hold the texts, blank ones empty
        InputFailure,  // an input is not a number or beyond single precision
        Fault,         // an arithmetic fault the window would report or blank on
    };
    Kind kind = Kind::Computed;
    ResultTexts results;  // all empty unless Computed
    // "m1: 'abc' is not a valid floating point value." or
    // "Floating point division by zero."; empty when Computed.
    std::string message;
};

// Evaluates one case; `texts` holds one text per input of the mode. `outcome`
// is overwritten (passed in so that a batch reuses its buffers).
//   two-groups equal, m1=10 s1=2 m2=12 s2=2 n=40 -> d "1", ..., cles "0.760250091552734"
//   two-correlations r1=1 r2=0 -> Fault "Floating point division by zero."
//   two-correlations r1=abc    -> InputFailure "r1: 'abc' is not a valid floating point value."
void EvaluateCase(const ModeDescription& mode, std::span<const std::string_view> texts, CaseOutcome& outcome);

}  // namespace quillmark::cli
