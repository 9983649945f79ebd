// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pre_post_control_form.h"

namespace quillmark {

// Gives TCalculatorForm the name Form4 and hands each Timer1Timer call to RunCalculator.
TForm4::TForm4(QWidget* parent) : TCalculatorForm("Form4", parent) {}

void TForm4::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
