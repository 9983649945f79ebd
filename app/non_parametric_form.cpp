#include "app/non_parametric_form.h"

namespace quillmark {

TForm11::TForm11(QWidget* parent) : TCalculatorForm("Form11", 300, 200, parent) {}

void TForm11::Timer1Timer() {}

}  // namespace quillmark
