// SPDX-License-Identifier: GPL-3.0-or-later
// Where each calculator of the catalogue lives in its designed window: the
// window's component and class names, and per mode its mode button, the field
// of each input and result, and the fields a failure blanks in the order the
// window blanks them. The catalogue says what a calculator reads and shows;
// this says which designed control holds it, for the windows and for the page
// that lays a calculator out as its window.
//
// One binding per catalogue entry, in the launcher's order, and one mode
// binding per mode, in the entry's order; inputs and results in the mode's
// order (a test holds the counts and the control names to the control tables).
//   ControlsOf(*FindCalculator("two-groups")).component -> "Form2"
//   ControlsOf(two-groups, mode "different").inputs[4] -> "Edit9" (n1)
//   FindModeByControl(two-groups, "RadioButton2")->name -> "different"
#pragma once

#include <span>
#include <string_view>

#include "catalogue/catalogue.h"

namespace quillmark {

struct ModeControls {
    std::string_view button;                    // "RadioButton1"; empty for a calculator without modes
    std::span<const std::string_view> inputs;   // one per mode.inputs: "Edit1"
    std::span<const std::string_view> results;  // one per mode.results: "Edit6"
    // The fields a failure blanks, in the order the window blanks them. May
    // name a field the mode never writes (the χ2 R×C mode blanks the η2 field).
    std::span<const std::string_view> clearOnFailure;
};

struct CalculatorControls {
    std::string_view component;           // the window's component: "Form2"
    std::string_view className;           // the window's class: "TForm2"
    std::span<const ModeControls> modes;  // one per calculator.modes
};

// The binding of a catalogue entry and of one of its modes (`mode` must be
// one of `calculator.modes`).
const CalculatorControls& ControlsOf(const CalculatorEntry& calculator);
const ModeControls& ControlsOf(const CalculatorEntry& calculator, const ModeEntry& mode);

// The calculator whose window has this component or class name, or nullptr.
const CalculatorEntry* FindCalculatorByComponent(std::string_view componentOrClass);
// The mode whose button is the designed control `control` ("RadioButton2"),
// or nullptr; a calculator without modes has none.
const ModeEntry* FindModeByControl(const CalculatorEntry& calculator, std::string_view control);

}  // namespace quillmark
