// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chi_square_z_form.h"

namespace quillmark {

// Connects each of the three mode buttons to a handler that applies that button's effect from the
// control table, while each timer tick leaves the reading, computing and showing to RunCalculator.
TForm9::TForm9(QWidget* parent) : TCalculatorForm("Form9", parent) {
    OnModeClick(RadioButton1, [this] { RadioButton1Click(); });
    OnModeClick(RadioButton2, [this] { RadioButton2Click(); });
    OnModeClick(RadioButton3, [this] { RadioButton3Click(); });
}

void TForm9::RadioButton1Click() { ApplyModeEffect(RadioButton1); }
void TForm9::RadioButton2Click() { ApplyModeEffect(RadioButton2); }
void TForm9::RadioButton3Click() { ApplyModeEffect(RadioButton3); }

void TForm9::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
