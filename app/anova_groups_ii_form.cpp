// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/anova_groups_ii_form.h"

namespace quillmark {

// Connects two mode buttons to handlers that apply their stored changes to the controls, while
// each timer tick recalculates the mode that is checked.
TForm13::TForm13(QWidget* parent) : TCalculatorForm("Form13", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
}

void TForm13::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm13::RadioButton2Click() { ApplyModeEffect(RadioButton2); }

void TForm13::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
