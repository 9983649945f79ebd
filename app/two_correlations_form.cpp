#include "app/two_correlations_form.h"

#include "calculators/two_correlations.h"

namespace quillmark {

TForm3::TForm3(QWidget* parent)
    : TCalculatorForm("Form3", 308, 216, parent),
      Label4(AddTitle("Label4", "Effect size for difference between two correlations", 32, 28, 235, 13)),
      Label1(AddCaption("Label1", "Correlation r1:", 32, 80, 65, 13)),
      Edit1(AddInputField("Edit1", 144, 80)),
      Label2(AddCaption("Label2", "Correlation r2: ", 32, 120, 68, 13)),
      Edit2(AddInputField("Edit2", 144, 120)),
      Label3(AddCaption("Label3", "Cohen's effect size q: ", 32, 160, 104, 13, true)),
      Edit3(AddResultField("Edit3", 144, 160)) {
    SetTabOrder({Edit1, Edit2, Edit3});
}

void TForm3::Timer1Timer() {
    Single r1 = 0;
    Single r2 = 0;
    if (!Guarded([&] {
            r1 = ToSingle(ReadRealField(Edit1));
            r2 = ToSingle(ReadRealField(Edit2));
        }, {Edit3}))
        return;
    ShowResult(Edit3, ComputeTwoCorrelations({r1, r2}).q);
}

}  // namespace quillmark
