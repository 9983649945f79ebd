#include "app/anova_groups_ii_form.h"

namespace quillmark {

TForm13::TForm13(QWidget* parent) : TCalculatorForm("Form13", 300, 200, parent) {}

void TForm13::Timer1Timer() {}

}  // namespace quillmark
