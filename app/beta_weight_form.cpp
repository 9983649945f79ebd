// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/beta_weight_form.h"

namespace quillmark {

// Adds no handlers; each timer tick recalculates through the base class.
TForm10::TForm10(QWidget* parent) : TCalculatorForm("Form10", parent) {}

void TForm10::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
