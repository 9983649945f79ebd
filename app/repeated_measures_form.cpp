// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/repeated_measures_form.h"

namespace quillmark {

// Gives TCalculatorForm the name Form5 and hands each Timer1Timer call on to RunCalculator.
TForm5::TForm5(QWidget* parent) : TCalculatorForm("Form5", parent) {}

void TForm5::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
