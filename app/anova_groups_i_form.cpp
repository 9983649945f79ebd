// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/anova_groups_i_form.h"

namespace quillmark {

// Connects three mode buttons to handlers that apply the changes stored for the clicked button;
// each timer tick then recalculates the mode whose button is checked, through the base class.
TForm7::TForm7(QWidget* parent) : TCalculatorForm("Form7", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
    OnModeClick(RadioButton3, [this] { RadioButton3Click(); });
}

void TForm7::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm7::RadioButton2Click() { ApplyModeEffect(RadioButton2); }
void TForm7::RadioButton3Click() { ApplyModeEffect(RadioButton3); }

void TForm7::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
