// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/anova_two_groups_form.h"

namespace quillmark {

// Has no mode handlers; each timer tick recalculates through the base class.
TForm6::TForm6(QWidget* parent) : TCalculatorForm("Form6", parent) {}

void TForm6::Timer1Timer() { RunCalculator(); }

}  // namespace quillmark
