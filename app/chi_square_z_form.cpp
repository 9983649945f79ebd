#include "app/chi_square_z_form.h"

namespace quillmark {

TForm9::TForm9(QWidget* parent) : TCalculatorForm("Form9", 300, 200, parent) {}

void TForm9::Timer1Timer() {}

}  // namespace quillmark
