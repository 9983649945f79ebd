// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/risk_ratios_form.h"

namespace quillmark {

// Gives TCalculatorForm the name Form12 and hands each Timer1Timer call to RunCalculator.
TForm12::TForm12(QWidget* parent) : TCalculatorForm("Form12", parent) {}

void TForm12::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
