#include "app/two_groups_form.h"

namespace quillmark {

TForm2::TForm2(QWidget* parent) : TCalculatorForm("Form2", 300, 200, parent) {}

void TForm2::Timer1Timer() {}

}  // namespace quillmark
