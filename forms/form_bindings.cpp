// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form_bindings.h"

#include <cstddef>
#include <iterator>

namespace quillmark {
namespace {

using Names = std::string_view[];

// clang-format off

// two independent groups: Cohen's d, its 95% and 90% intervals, Glass Δ or Hedges' g, CLES
constexpr Names kTwoGroupsEqualInputs = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
// The results stand in the order of the description above, not by box number: the four interval
// bounds, Edit11 to Edit14, come before Edit7 and Edit8.
constexpr Names kTwoGroupsEqualResults = {"Edit6", "Edit11", "Edit12", "Edit13", "Edit14", "Edit7", "Edit8"};
// The same seven boxes as the results, here by number.
constexpr Names kTwoGroupsEqualClear = {"Edit6", "Edit7", "Edit8", "Edit11", "Edit12", "Edit13", "Edit14"};
// This mode reads Edit9 and Edit10 where the other reads Edit5, so it has six inputs against five.
constexpr Names kTwoGroupsDifferentInputs = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit9", "Edit10"};
constexpr Names kTwoGroupsDifferentResults = {"Edit6", "Edit11", "Edit12", "Edit13", "Edit14", "Edit7", "Edit8"};
constexpr Names kTwoGroupsDifferentClear = {"Edit6", "Edit7", "Edit8", "Edit11", "Edit12", "Edit13", "Edit14"};
// The position in such an array is the mode's position in the calculator's own list of modes,
// because ControlsOf finds it by index. Reordering one list without the other would pair a mode
// with another mode's boxes.
constexpr ModeControls kTwoGroupsModes[] = {
    {"RadioButton1", kTwoGroupsEqualInputs, kTwoGroupsEqualResults, kTwoGroupsEqualClear},
    {"RadioButton2", kTwoGroupsDifferentInputs, kTwoGroupsDifferentResults, kTwoGroupsDifferentClear},
};

// difference between two correlations: Cohen's q
constexpr Names kTwoCorrelationsInputs = {"Edit1", "Edit2"};
constexpr Names kTwoCorrelationsResults = {"Edit3"};
constexpr Names kTwoCorrelationsClear = {"Edit3"};
// A calculator with a single mode has no radio button; its name is left empty, and
// FindModeByControl skips empty names.
constexpr ModeControls kTwoCorrelationsModes[] = {
    {"", kTwoCorrelationsInputs, kTwoCorrelationsResults, kTwoCorrelationsClear},
};

// pre-post-control design: Klauer's d and Morris' d
constexpr Names kPrePostControlInputs = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
// The twelve inputs fill Edit1 to Edit12, so the two results follow at Edit13.
constexpr Names kPrePostControlResults = {"Edit13", "Edit14"};
constexpr Names kPrePostControlClear = {"Edit13", "Edit14"};
constexpr ModeControls kPrePostControlModes[] = {
    {"", kPrePostControlInputs, kPrePostControlResults, kPrePostControlClear},
};

// repeated measures: drm, pooled drm with its 95% and 90% intervals, dav
constexpr Names kRepeatedMeasuresInputs = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
// The pooled value stands second and its four interval bounds follow it, by the order in the
// description above.
constexpr Names kRepeatedMeasuresResults = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
constexpr Names kRepeatedMeasuresClear = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
constexpr ModeControls kRepeatedMeasuresModes[] = {
    {"", kRepeatedMeasuresInputs, kRepeatedMeasuresResults, kRepeatedMeasuresClear},
};

// F-value of a two-group ANOVA: Cohen's d
constexpr Names kAnovaTwoGroupsInputs = {"Edit1", "Edit2", "Edit3"};
constexpr Names kAnovaTwoGroupsResults = {"Edit4"};
constexpr Names kAnovaTwoGroupsClear = {"Edit4"};
constexpr ModeControls kAnovaTwoGroupsModes[] = {
    {"", kAnovaTwoGroupsInputs, kAnovaTwoGroupsResults, kAnovaTwoGroupsClear},
};

// ANOVA with multiple groups (I): Cohen's f and d from the extreme means
constexpr Names kAnovaGroupsIMinimumInputs = {"Edit1", "Edit2", "Edit3", "Edit6"};
// Edit4 and Edit5 hold the results, which is why the inputs jump from Edit3 to Edit6.
constexpr Names kAnovaGroupsIMinimumResults = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIMinimumClear = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIIntermediateInputs = {"Edit1", "Edit2", "Edit3", "Edit6"};
constexpr Names kAnovaGroupsIIntermediateResults = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIIntermediateClear = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIMaximumInputs = {"Edit1", "Edit2", "Edit3", "Edit6"};
constexpr Names kAnovaGroupsIMaximumResults = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIMaximumClear = {"Edit4", "Edit5"};
// The three modes read and write the same boxes, so only the radio button tells them apart.
constexpr ModeControls kAnovaGroupsIModes[] = {
    {"RadioButton1", kAnovaGroupsIMinimumInputs, kAnovaGroupsIMinimumResults, kAnovaGroupsIMinimumClear},
    {"RadioButton2", kAnovaGroupsIIntermediateInputs, kAnovaGroupsIIntermediateResults, kAnovaGroupsIIntermediateClear},
    {"RadioButton3", kAnovaGroupsIMaximumInputs, kAnovaGroupsIMaximumResults, kAnovaGroupsIMaximumClear},
};

// ANOVA with multiple groups (II): Cohen's f from F, or partial ηp2 from SSA and SSE
constexpr Names kAnovaGroupsIiFValueInputs = {"Edit1", "Edit2"};
// The two modes of this form share no box: this one uses Edit1 to Edit3, the other Edit4 to Edit6.
// Each clears only its own result.
constexpr Names kAnovaGroupsIiFValueResults = {"Edit3"};
constexpr Names kAnovaGroupsIiFValueClear = {"Edit3"};
constexpr Names kAnovaGroupsIiGroupVariationInputs = {"Edit4", "Edit5"};
constexpr Names kAnovaGroupsIiGroupVariationResults = {"Edit6"};
constexpr Names kAnovaGroupsIiGroupVariationClear = {"Edit6"};
constexpr ModeControls kAnovaGroupsIiModes[] = {
    {"RadioButton1", kAnovaGroupsIiFValueInputs, kAnovaGroupsIiFValueResults, kAnovaGroupsIiFValueClear},
    {"RadioButton2", kAnovaGroupsIiGroupVariationInputs, kAnovaGroupsIiGroupVariationResults, kAnovaGroupsIiGroupVariationClear},
};

// t-test statistics: Cohen's d from t
constexpr Names kTTestDependentInputs = {"Edit1", "Edit2", "Edit4"};
constexpr Names kTTestDependentResults = {"Edit5"};
constexpr Names kTTestDependentClear = {"Edit5"};
// The third input is Edit3 here and Edit4 in the dependent mode, while both modes write their
// result to Edit5.
constexpr Names kTTestIndependentInputs = {"Edit1", "Edit2", "Edit3"};
constexpr Names kTTestIndependentResults = {"Edit5"};
constexpr Names kTTestIndependentClear = {"Edit5"};
constexpr ModeControls kTTestModes[] = {
    {"RadioButton1", kTTestDependentInputs, kTTestDependentResults, kTTestDependentClear},
    {"RadioButton2", kTTestIndependentInputs, kTTestIndependentResults, kTTestIndependentClear},
};

// χ2 and z statistics: d and η2, or r
constexpr Names kChiSquareZ2x2Inputs = {"Edit1", "Edit4"};
constexpr Names kChiSquareZ2x2Results = {"Edit3", "Edit5"};
constexpr Names kChiSquareZ2x2Clear = {"Edit3", "Edit5"};
constexpr Names kChiSquareZRxcInputs = {"Edit1", "Edit2", "Edit4"};
constexpr Names kChiSquareZRxcResults = {"Edit3"};
// Edit5 is cleared although this mode has no result for it. The other two modes write there, and
// their value would otherwise remain beside the new result.
constexpr Names kChiSquareZRxcClear = {"Edit3", "Edit5"};
// Both of these boxes are read by the rxc mode as well, so a box does not identify the mode it
// belongs to.
constexpr Names kChiSquareZZInputs = {"Edit2", "Edit4"};
constexpr Names kChiSquareZZResults = {"Edit3", "Edit5"};
constexpr Names kChiSquareZZClear = {"Edit3", "Edit5"};
constexpr ModeControls kChiSquareZModes[] = {
    {"RadioButton1", kChiSquareZ2x2Inputs, kChiSquareZ2x2Results, kChiSquareZ2x2Clear},
    {"RadioButton2", kChiSquareZRxcInputs, kChiSquareZRxcResults, kChiSquareZRxcClear},
    {"RadioButton3", kChiSquareZZInputs, kChiSquareZZResults, kChiSquareZZClear},
};

// standardized β weight: the effect size r
constexpr Names kBetaWeightInputs = {"Edit1"};
constexpr Names kBetaWeightResults = {"Edit2"};
constexpr Names kBetaWeightClear = {"Edit2"};
constexpr ModeControls kBetaWeightModes[] = {
    {"", kBetaWeightInputs, kBetaWeightResults, kBetaWeightClear},
};

// non-parametric tests: η2 and d from Mann-Whitney U, Wilcoxon W or Kruskal-Wallis H
constexpr Names kNonParametricMannWhitneyInputs = {"Edit1", "Edit2", "Edit3"};
constexpr Names kNonParametricMannWhitneyResults = {"Edit4", "Edit5"};
constexpr Names kNonParametricMannWhitneyClear = {"Edit4", "Edit5"};
// Wilcoxon takes two inputs and leaves Edit3 out; the other two modes read it.
constexpr Names kNonParametricWilcoxonInputs = {"Edit1", "Edit2"};
constexpr Names kNonParametricWilcoxonResults = {"Edit4", "Edit5"};
constexpr Names kNonParametricWilcoxonClear = {"Edit4", "Edit5"};
constexpr Names kNonParametricKruskalWallisInputs = {"Edit1", "Edit2", "Edit3"};
constexpr Names kNonParametricKruskalWallisResults = {"Edit4", "Edit5"};
constexpr Names kNonParametricKruskalWallisClear = {"Edit4", "Edit5"};
constexpr ModeControls kNonParametricModes[] = {
    {"RadioButton1", kNonParametricMannWhitneyInputs, kNonParametricMannWhitneyResults, kNonParametricMannWhitneyClear},
    {"RadioButton2", kNonParametricWilcoxonInputs, kNonParametricWilcoxonResults, kNonParametricWilcoxonClear},
    {"RadioButton3", kNonParametricKruskalWallisInputs, kNonParametricKruskalWallisResults, kNonParametricKruskalWallisClear},
};

// 2×2 table of counts: risk ratio, odds ratio, Yule's Q and risk difference
constexpr Names kRiskRatiosInputs = {"Edit4", "Edit5", "Edit6", "Edit7"};
// The numbering is turned round on this form: the results come first, at Edit1 to Edit3, and the
// inputs are Edit4 to Edit7. The fourth result is in Edit8.
constexpr Names kRiskRatiosResults = {"Edit1", "Edit2", "Edit3", "Edit8"};
constexpr Names kRiskRatiosClear = {"Edit1", "Edit2", "Edit3", "Edit8"};
constexpr ModeControls kRiskRatiosModes[] = {
    {"", kRiskRatiosInputs, kRiskRatiosResults, kRiskRatiosClear},
};

// One row for each calculator, in the order of Calculators(), since the lookups below go from one
// table to the other by index. The order is not that of the form numbers: Form13 stands at index
// 6, between Form7 and Form8. A calculator added to one table needs its row at the same place in
// the other.
constexpr CalculatorControls kCalculatorControls[] = {
    {"Form2", "TForm2", kTwoGroupsModes},
    {"Form3", "TForm3", kTwoCorrelationsModes},
    {"Form4", "TForm4", kPrePostControlModes},
    {"Form5", "TForm5", kRepeatedMeasuresModes},
    {"Form6", "TForm6", kAnovaTwoGroupsModes},
    {"Form7", "TForm7", kAnovaGroupsIModes},
    {"Form13", "TForm13", kAnovaGroupsIiModes},
    {"Form8", "TForm8", kTTestModes},
    {"Form9", "TForm9", kChiSquareZModes},
    {"Form10", "TForm10", kBetaWeightModes},
    {"Form11", "TForm11", kNonParametricModes},
    {"Form12", "TForm12", kRiskRatiosModes},
};
// clang-format on

std::size_t PositionOf(const CalculatorEntry& calculator) {
    // Gets the index from the entry's address, so the entry must be an element of Calculators()
    // itself. A copy of one has another address, and the subtraction would be undefined.
    return static_cast<std::size_t>(&calculator - Calculators().data());
}

}  // namespace

// The reference is to a constant table and stays valid for the whole run.
const CalculatorControls& ControlsOf(const CalculatorEntry& calculator) {
    return kCalculatorControls[PositionOf(calculator)];
}

// Finds the mode's index from its address in the same way, so `mode` must be an element of this
// calculator's own modes. For the second mode of the calculator on Form8 the index is 1, which
// gives the row of RadioButton2.
const ModeControls& ControlsOf(const CalculatorEntry& calculator, const ModeEntry& mode) {
    return ControlsOf(calculator).modes[static_cast<std::size_t>(&mode - calculator.modes.data())];
}

// Accepts either the component's name or its class name, matched exactly and with regard to case:
// "Form13" and "TForm13" both lead to index 6 and so to the seventh calculator. Any other name
// gives nullptr, which the caller has to test for.
const CalculatorEntry* FindCalculatorByComponent(std::string_view componentOrClass) {
    for (std::size_t i = 0; i < std::size(kCalculatorControls); ++i) {
        const CalculatorControls& controls = kCalculatorControls[i];
        if (controls.component == componentOrClass || controls.className == componentOrClass) return &Calculators()[i];
    }
    return nullptr;
}

// Finds the mode that a radio button selects. The calculator is needed because the button names
// repeat from form to form: RadioButton2 is the independent t-test on Form8 but the rxc mode on
// Form9. The result is nullptr for a control that is no mode's button.
const ModeEntry* FindModeByControl(const CalculatorEntry& calculator, std::string_view control) {
    const CalculatorControls& controls = ControlsOf(calculator);
    // The loop runs over the calculator's modes and indexes the controls alongside, so the
    // controls must have at least as many rows. The test for an empty name keeps an empty
    // `control` from matching a form without buttons.
    for (std::size_t i = 0; i < calculator.modes.size(); ++i)
        if (!controls.modes[i].button.empty() && controls.modes[i].button == control) return &calculator.modes[i];
    return nullptr;
}

}  // namespace quillmark
