// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve calculators described once, for every front end: the windows
// bind their fields to an entry (forms/form_bindings.h names the designed
// controls), quillmark-calc takes its names, help and results from it, and
// both run a case through the one Evaluate below, so they show the same texts
// by construction.
//
// An entry holds what a calculator is: its modes, per mode the inputs in the
// order they are read and the results in the order they are shown, and
// whether a fault of the computation is reported or blanks the results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/number_text.h"

namespace quillmark {

inline constexpr std::size_t kMaxInputs = 12;
inline constexpr std::size_t kMaxResults = 7;

// A real input is read by the real-text rule and rounded to single precision;
// an integer input is read by the integer-text rule.
enum class InputKind : std::uint8_t { Real, Integer };

struct InputEntry {
    std::string_view name;     // the command line's NAME=VALUE and CSV column: "m1"
    std::string_view caption;  // the field's caption as the mode shows it: "Mean (m): "
    InputKind kind;
    std::string_view help;  // one line: "mean of group 1"
};

// When a result of a computed case may be blank.
enum class ResultRule : std::uint8_t {
    Always,       // always shown
    WhenDefined,  // blank where the computation defines no value (r of a β beyond ±0.5)
    SecondStep,   // computed after the results before it are shown, in a guarded step
                  // of its own: a fault there blanks this result alone and is not
                  // reported (the non-parametric d of an η2 of 1 or more)
};

struct ResultEntry {
    std::string_view name;     // "d"
    std::string_view caption;  // "Cohen's effect size d:"
    std::string_view help;     // "Cohen's d"
    ResultRule rule = ResultRule::Always;
};

// What a fault of the computation (not of reading) does in the window.
enum class FaultPolicy : std::uint8_t {
    Report,  // the results keep their texts and the fault is reported
    Blank,   // the computation lies in the guarded region: it blanks like a reading failure
};

// The inputs of one case as read: reals in single precision, integers exact.
class InputValues {
public:
    Single Real(std::size_t input) const { return static_cast<Single>(values_[input]); }
    std::int32_t Integer(std::size_t input) const { return static_cast<std::int32_t>(values_[input]); }
    // The value as a double, exact for both kinds (the standard indices use it).
    double AsDouble(std::size_t input) const { return values_[input]; }
    void Set(std::size_t input, double value) { values_[input] = value; }

private:
    std::array<double, kMaxInputs> values_;  // every input is set before it is used
};

// The values a computation yields, in the mode's result order; a result left
// unset is blank. Held raw, so a case does not clear what it never reads.
struct ResultValues {
    std::array<ExtendedValue, kMaxResults> value;  // meaningful where defined
    std::array<bool, kMaxResults> defined{};
    void Set(std::size_t result, Extended v) {
        value[result] = v.value();
        defined[result] = true;
    }
};

struct ModeEntry {
    std::string_view name;     // "equal"; empty for a calculator without modes
    std::string_view caption;  // the mode button's caption; empty without modes
    std::string_view help;     // one line for --help
    // The inputs as front ends list them (the rows of the window), and the
    // order the window reads them in: indices into `inputs`, empty when the
    // same.
    std::span<const InputEntry> inputs;
    std::span<const std::uint8_t> readingOrder;
    std::span<const ResultEntry> results;  // in showing order
    FaultPolicy faultPolicy;
    // The computation. Throws EMathError for a fault.
    void (*compute)(const InputValues& in, ResultValues& out);
    // The SecondStep results, from the first step's; nullptr when there are none.
    void (*secondStep)(ResultValues& out) = nullptr;
};

struct CalculatorEntry {
    std::string_view name;             // the command line's CALCULATOR: "two-groups"
    std::string_view title;            // one line for --list
    std::span<const ModeEntry> modes;  // the first is the default, checked at start
};

// Every mode of every calculator, in the launcher's order, by a name the
// compiler checks: the tables that add to a mode (its standard values, its
// picture) name their mode by it rather than by the command line's texts.
// catalogue.cpp checks at build time that the list follows the entries.
enum class ModeId : std::uint8_t {
    TwoGroupsEqual,
    TwoGroupsDifferent,
    TwoCorrelations,
    PrePostControl,
    RepeatedMeasures,
    AnovaTwoGroups,
    AnovaGroupsIMinimum,
    AnovaGroupsIIntermediate,
    AnovaGroupsIMaximum,
    AnovaGroupsIIFValue,
    AnovaGroupsIIGroupVariation,
    TTestDependent,
    TTestIndependent,
    ChiSquare2x2,
    ChiSquareRxC,
    ChiSquareZ,
    BetaWeight,
    MannWhitney,
    Wilcoxon,
    KruskalWallis,
    RiskRatios,
};
inline constexpr std::size_t kModeCount = static_cast<std::size_t>(ModeId::RiskRatios) + 1;

// Every calculator, in the launcher's order.
std::span<const CalculatorEntry> Calculators();
// The mode of an id, and the id of a mode (which must be one of the entries'
// modes, as every ModeEntry a front end holds is).
//   ModeOf(ModeId::TTestDependent).name -> "dependent"
const ModeEntry& ModeOf(ModeId id);
ModeId IdOf(const ModeEntry& mode);
// nullptr for an unknown name. Names are matched exactly.
const CalculatorEntry* FindCalculator(std::string_view name);
// The mode named `name`, the default one for an empty name; nullptr when the
// calculator has no such mode.
const ModeEntry* FindMode(const CalculatorEntry& calculator, std::string_view name);
// The position of the input named `name` in mode.inputs, or -1.
int InputIndex(const ModeEntry& mode, std::string_view name);

// Where a case's input texts come from: a window's fields, command-line
// arguments, CSV fields. Text(i) is the text of mode.inputs[i]; Evaluate asks
// for each input at most once, in reading order, and is done with the text
// before it asks for the next.
class InputTexts {
public:
    virtual std::string_view Text(std::size_t input) const = 0;
    // The input read by the real-text or the integer-text rule. A source that
    // keeps its readings (a window field whose long text has not changed since
    // the last tick) gives them here instead of having the text read again.
    virtual Extended ReadReal(std::size_t input) const;
    virtual std::int32_t ReadInteger(std::size_t input) const;

protected:
    ~InputTexts() = default;
};

// Texts held in a span, one per input in mode.inputs order.
class SpanInputTexts final : public InputTexts {
public:
    explicit SpanInputTexts(std::span<const std::string_view> texts) : texts_(texts) {}
    std::string_view Text(std::size_t input) const override { return texts_[input]; }

private:
    std::span<const std::string_view> texts_;
};

enum class ResultState : std::uint8_t {
    Shown,      // texts[i] is the field's new text
    Blank,      // the field is emptied
    Untouched,  // the field keeps its text
};

struct Evaluation {
    enum class Kind : std::uint8_t {
        Computed,      // every result Shown or Blank (see ResultRule)
        InputFailure,  // an input text is not a number, or beyond single precision
        Fault,         // the computation faulted (EMathError)
    };
    Kind kind = Kind::Computed;
    // Per result of the mode. After a failure: Blank when the failure blanks
    // (the window's clear order, forms/form_bindings.h, adds any further field), Untouched
    // when a fault is reported.
    std::array<ResultState, kMaxResults> states{};
    std::array<ResultText, kMaxResults> texts{};  // the Shown ones; others empty
    // The Shown results' values as computed, for a view that takes a result
    // further (the picture's d); the others hold nothing meaningful.
    std::array<ExtendedValue, kMaxResults> values;
    std::size_t failedInput = 0;  // the index in mode.inputs after InputFailure
    // With its full stop; empty when Computed. Assigned only on a failure, so
    // a computed case allocates nothing.
    //   "m1: 'abc' is not a valid floating point value."
    //   "Floating point division by zero."
    std::string message;

    // Whether the window blanks its clear order: after a reading failure,
    // and after a fault of a mode whose policy blanks.
    bool BlanksFields() const { return kind != Kind::Computed && states[0] == ResultState::Blank; }
    // Whether the window reports `message`: a fault of a mode whose policy reports.
    bool Reports() const { return kind == Kind::Fault && states[0] == ResultState::Untouched; }
};

// Reads the mode's inputs from `texts` in reading order into `values`. On the
// first input that does not read, returns false with `failure` set as an
// InputFailure evaluation (all results Blank). Does not compute.
bool ReadInputs(const ModeEntry& mode, const InputTexts& texts, InputValues& values, Evaluation& failure);

// One case: reads, computes, formats. `out` is overwritten (passed in so a
// batch reuses it). Exceptions other than reading failures and EMathError
// (none are raised by the computations) pass through.
//   two-groups equal, m1=10 s1=2 m2=12 s2=2 n=40
//       -> Computed: d "1", lo95 "0.342595993280411", ..., cles "0.760250091552734"
//   two-correlations r1=1 r2=0  -> Fault "Floating point division by zero.", results Untouched
//   t-test dependent t=1 n1=0 r=0 -> Fault, results Blank (the window blanks, unreported)
//   two-correlations r1=abc     -> InputFailure "r1: 'abc' is not a valid floating point value."
//   beta-weight beta=0.7        -> Computed, r Blank
void Evaluate(const ModeEntry& mode, const InputTexts& texts, Evaluation& out);

}  // namespace quillmark
