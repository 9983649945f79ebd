// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/two_groups_form.h"

namespace quillmark {

// Connects the two sample-size modes to ApplyModeEffect, each with its own button, and lets the
// base class run the calculator on each timer call.
TForm2::TForm2(QWidget* parent) : TCalculatorForm("Form2", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
}

void TForm2::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm2::RadioButton2Click() { ApplyModeEffect(RadioButton2); }

void TForm2::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
