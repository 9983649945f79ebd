#include "app/t_test_form.h"

namespace quillmark {

TForm8::TForm8(QWidget* parent) : TCalculatorForm("Form8", 300, 200, parent) {}

void TForm8::Timer1Timer() {}

}  // namespace quillmark
