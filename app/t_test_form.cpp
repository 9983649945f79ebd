// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/t_test_form.h"

namespace quillmark {

// Passes a click on either mode button to ApplyModeEffect and each timer call to RunCalculator;
// the base class does the rest.
TForm8::TForm8(QWidget* parent) : TCalculatorForm("Form8", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
}

void TForm8::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm8::RadioButton2Click() { ApplyModeEffect(RadioButton2); }

void TForm8::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
