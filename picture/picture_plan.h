// SPDX-License-Identifier: GPL-3.0-or-later
// Which d each calculator's effect picture draws, and for the calculators
// that draw none, the one sentence that says why. One plan per mode of the
// catalogue, so the window, quillmark-calc and the page draw the same d.
//
//   two-groups (both modes), anova-two-groups, t-test independent: d_pooled
//   repeated-measures, t-test dependent: d_rm (d_z is in units of the
//     differences, not of the measurements)
//   pre-post-control: the calculator's own Morris' d
//   chi-square-z 2x2: φ, z: r, risk-ratios: OR (½ added to every cell when
//     one is 0), each converted to d
//   non-parametric Mann-Whitney: cles_u, converted to d
//   the others: no picture
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "picture/effect_picture.h"
#include "standard/standard_effect_sizes.h"

namespace quillmark {

enum class PictureFrom {
    None,       // no picture; note says why
    Standard,   // a standard value, by name
    OwnResult,  // one of the calculator's own results, by name
};

struct PicturePlan {
    PictureFrom from = PictureFrom::None;
    PictureSource source = PictureSource::CohenD;
    std::string_view value{};      // the standard value's or the result's name
    std::string_view reference{};  // the group drawn as N(0, 1), as the sentence names it
    std::string_view compared{};   // the group drawn as N(d, 1)
    std::string_view note{};       // without a picture: why; with one: a caution, or empty
    // Without a picture, the value whose benchmark words are still given (f,
    // η²): from the standard values or the results, by name; none when
    // benchmarkFrom is None.
    PictureFrom benchmarkFrom = PictureFrom::None;
    BenchmarkScale benchmarkScale = BenchmarkScale::CohenD;
    std::string_view benchmarkValue{};
};

// The plan of a catalogue mode.
//   PicturePlanOf(ModeId::TTestDependent).value -> "d_rm"
//   PicturePlanOf(ModeId::BetaWeight).from      -> PictureFrom::None
const PicturePlan& PicturePlanOf(ModeId mode);

// The calculator's own result named `result` as the evaluation of a case
// gave it, as a double; NaN when the result is blank, the case failed or
// the mode has no such result.
//   pre-post-control, means 50 60 51 53, s 10 12 9 11, n 30 28 32 30
//     -> dMorris 0.831842184066772...
double OwnResultValue(const ModeEntry& mode, const Evaluation& own, std::string_view result);

// What the picture draws for a case: the plan's value taken from the
// standard values (`set` and `standardValues` as ComputeStandardValues
// filled them) or from `ownValue`, with the plan's names. A value the
// case lacks is NaN, which MakeEffectPicture turns into no picture.
PictureInput PictureInputOf(const PicturePlan& plan, const StandardSet* set, std::span<const double> standardValues,
                            double ownValue);

// The picture of one case as a front end shows it: the picture, or none,
// and one line of note (why there is none, or the plan's caution). Its d is
// taken from what the case already computed: `own` is the case's evaluation
// (the calculator's own results), `standardValues` its standard values as
// computed for the mode's standard set (empty where the mode has none).
struct PictureCase {
    std::optional<EffectPicture> picture;
    std::string note;
    std::string benchmark;  // the picture's benchmark words, or the plan's without a picture
};
PictureCase PictureOfCase(const ModeEntry& mode, const Evaluation& own, std::span<const double> standardValues);

}  // namespace quillmark
