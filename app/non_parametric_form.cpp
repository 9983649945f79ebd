// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/non_parametric_form.h"

namespace quillmark {

// Connects the three mode buttons to handlers that each pass their own button to ApplyModeEffect,
// and hands every Timer1Timer call to RunCalculator, which this class does not otherwise steer.
TForm11::TForm11(QWidget* parent) : TCalculatorForm("Form11", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
    OnModeClick(RadioButton3, [this] { RadioButton3Click(); });
}

void TForm11::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm11::RadioButton2Click() { ApplyModeEffect(RadioButton2); }
void TForm11::RadioButton3Click() { ApplyModeEffect(RadioButton3); }

void TForm11::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
