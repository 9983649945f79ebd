#include "app/anova_two_groups_form.h"

#include <cstdint>

#include "calculators/anova_two_groups.h"

namespace quillmark {

TForm6::TForm6(QWidget* parent)
    : TCalculatorForm("Form6", 263, 325, parent),
      Label5(AddTitle("Label5", "Effect size from the F-value of ANOVA with two distinct groups", 48, 24, 183, 26)),
      Label1(AddCaption("Label1", "F-value (f):", 48, 74, 50, 13)),
      Edit1(AddInputField("Edit1", 48, 96, 169)),
      Label2(AddCaption("Label2", "Sample size of treatment group (n1): ", 48, 130, 172, 13)),
      Edit2(AddInputField("Edit2", 48, 152, 169)),
      Label3(AddCaption("Label3", "Sample size of control group (n2):", 48, 186, 157, 13)),
      Edit3(AddInputField("Edit3", 48, 208, 169)),
      Label4(AddCaption("Label4", "Cohen's effect size d:", 48, 245, 101, 13, true)),
      Edit4(AddResultField("Edit4", 48, 268, 169)) {
    // The result comes second, right after F.
    SetTabOrder({Edit1, Edit4, Edit2, Edit3});
}

void TForm6::Timer1Timer() {
    Single f = 0;
    std::int32_t n1 = 0;
    std::int32_t n2 = 0;
    if (!Guarded([&] {
            f = ToSingle(ReadRealField(Edit1));
            n1 = ReadIntegerField(Edit2);
            n2 = ReadIntegerField(Edit3);
        }, {Edit4}))
        return;
    ShowResult(Edit4, ComputeAnovaTwoGroups({f, n1, n2}).d);
}

}  // namespace quillmark
