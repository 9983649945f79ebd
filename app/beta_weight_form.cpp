#include "app/beta_weight_form.h"

#include <optional>

#include "calculators/beta_weight.h"

namespace quillmark {

TForm10::TForm10(QWidget* parent)
    : TCalculatorForm("Form10", 330, 162, parent),
      Label1(AddTitle("Label1", "Effect size from standardized  \u03B2 weights in multiple regression analysis", 24, 16,
                      286, 26)),
      Label2(AddCaption("Label2", "Standardized  \u03B2 weights:", 32, 64, 116, 13)),
      Edit1(AddInputField("Edit1", 160, 64)),
      Label3(AddCaption("Label3", "Effect size r:", 32, 112, 58, 13, true)),
      Edit2(AddResultField("Edit2", 160, 112)) {
    SetTabOrder({Edit1, Edit2});
}

void TForm10::Timer1Timer() {
    std::optional<Single> r;
    if (!Guarded([&] { r = ComputeBetaWeight({ToSingle(ReadRealField(Edit1))}).r; }, {Edit2})) return;
    if (!r) {
        ClearField(Edit2);
        return;
    }
    ShowResult(Edit2, *r);
}

}  // namespace quillmark
