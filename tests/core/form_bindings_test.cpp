// SPDX-License-Identifier: GPL-3.0-or-later
// Each catalogue entry is bound to the controls of its designed window: one
// binding per mode, one field per input and result, all of them in the window.
#include "forms/form_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "forms/form_layouts.h"

namespace quillmark {
namespace {

TEST(FormBindingsTest, EveryModeIsBoundToItsOwnFields) {
    for (const CalculatorEntry& calculator : Calculators()) {
        SCOPED_TRACE(calculator.name);
        const CalculatorControls& controls = ControlsOf(calculator);
        EXPECT_EQ(FindCalculatorByComponent(controls.component), &calculator);
        EXPECT_EQ(FindCalculatorByComponent(controls.className), &calculator);
        const FormLayout* layout = FindFormLayout(controls.component);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(controls.modes.size(), calculator.modes.size());
        const bool buttons = calculator.modes.size() > 1;
        for (const ModeEntry& mode : calculator.modes) {
            SCOPED_TRACE(mode.name);
            const ModeControls& fields = ControlsOf(calculator, mode);
            EXPECT_EQ(!fields.button.empty(), buttons);
            EXPECT_EQ(FindModeByControl(calculator, fields.button), buttons ? &mode : nullptr);
            ASSERT_EQ(fields.inputs.size(), mode.inputs.size());
            ASSERT_EQ(fields.results.size(), mode.results.size());
            std::set<std::string_view> distinct;
            for (std::string_view input : fields.inputs) {
                EXPECT_TRUE(distinct.insert(input).second) << input;
                EXPECT_NE(FindControl(*layout, input), nullptr) << input;
            }
            // A failure blanks every result the mode shows.
            for (std::string_view result : fields.results) {
                EXPECT_TRUE(distinct.insert(result).second) << result;
                EXPECT_NE(FindControl(*layout, result), nullptr) << result;
                EXPECT_NE(std::find(fields.clearOnFailure.begin(), fields.clearOnFailure.end(), result),
                          fields.clearOnFailure.end())
                    << result;
            }
        }
    }
}

// The command line and the page name fields by the catalogue's captions, the
// window by its layout's: each field's caption in a mode must be the text of
// the label that stands beside it in the window in that mode: the nearest
// one to its left on its row, or, where none is, the nearest one above it.
TEST(FormBindingsTest, CaptionsAreTheWindowsOwn) {
    for (const CalculatorEntry& calculator : Calculators()) {
        SCOPED_TRACE(calculator.name);
        const CalculatorControls& controls = ControlsOf(calculator);
        const FormLayout* layout = FindFormLayout(controls.component);
        ASSERT_NE(layout, nullptr);
        for (std::size_t m = 0; m < calculator.modes.size(); ++m) {
            const ModeEntry& mode = calculator.modes[m];
            SCOPED_TRACE(mode.name);
            const auto captionInMode = [&](const ControlLayout& label) {
                if (!layout->modes.empty())
                    for (const CaptionChange& change : layout->modes[m].captions)
                        if (change.control == label.name) return change.caption;
                return label.caption;
            };
            const auto besideOf = [&](std::string_view field) -> std::string_view {
                const ControlLayout* at = FindControl(*layout, field);
                if (at == nullptr) return "(no such field)";
                const ControlLayout* left = nullptr;
                const ControlLayout* above = nullptr;
                for (const ControlLayout& c : layout->controls) {
                    if (c.kind != ControlKind::Caption && c.kind != ControlKind::NavyCaption) continue;
                    const bool onRow = c.top < at->top + at->height && at->top < c.top + c.height;
                    const bool inColumn = c.left < at->left + at->width && at->left < c.left + c.width;
                    if (onRow && c.left < at->left && (left == nullptr || c.left > left->left)) left = &c;
                    if (inColumn && c.top < at->top && (above == nullptr || c.top > above->top)) above = &c;
                }
                const ControlLayout* label = left != nullptr ? left : above;
                return label == nullptr ? "(no label)" : captionInMode(*label);
            };
            const ModeControls& fields = controls.modes[m];
            for (std::size_t i = 0; i < mode.inputs.size(); ++i)
                EXPECT_EQ(mode.inputs[i].caption, besideOf(fields.inputs[i])) << mode.inputs[i].name;
            for (std::size_t i = 0; i < mode.results.size(); ++i)
                EXPECT_EQ(mode.results[i].caption, besideOf(fields.results[i])) << mode.results[i].name;
        }
    }
}

}  // namespace
}  // namespace quillmark
