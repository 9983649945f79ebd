#include "app/anova_groups_i_form.h"

namespace quillmark {

TForm7::TForm7(QWidget* parent) : TCalculatorForm("Form7", 300, 200, parent) {}

void TForm7::Timer1Timer() {}

}  // namespace quillmark
