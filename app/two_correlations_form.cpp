// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/two_correlations_form.h"

namespace quillmark {

// Leaves the work to the base class, running its calculator on each timer call.
TForm3::TForm3(QWidget* parent) : TCalculatorForm("Form3", parent) {}

void TForm3::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
