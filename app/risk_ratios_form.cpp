#include "app/risk_ratios_form.h"

#include "calculators/risk_ratios.h"

namespace quillmark {

TForm12::TForm12(QWidget* parent)
    : TCalculatorForm("Form12", 446, 379, parent),
      // A one-line title: a navy caption rather than a word-wrapped title.
      Label1(AddCaption("Label1", " Effect sizes: Risk Ratio, Odds Ratio and Risk Difference", 32, 32, 268, 13,
                        true)),
      Label4(AddCaption("Label4", "Incidence", 184, 72, 47, 13)),
      Label5(AddCaption("Label5", "Non incidence", 304, 72, 69, 13)),
      Label2(AddCaption("Label2", "Treatment:", 32, 96, 51, 13)),
      Edit4(AddInputField("Edit4", 144, 96)),
      Edit5(AddInputField("Edit5", 280, 96)),
      Label3(AddCaption("Label3", "Control:", 32, 136, 36, 13)),
      Edit6(AddInputField("Edit6", 144, 136)),
      Edit7(AddInputField("Edit7", 280, 136)),
      Label6(AddCaption("Label6", "Risk Ratio (RR): ", 32, 192, 80, 13, true)),
      Edit1(AddResultField("Edit1", 144, 192)),
      Label9(AddCaption("Label9", "Odds Ratio (OR):", 32, 240, 81, 13, true)),
      Edit2(AddResultField("Edit2", 144, 240)),
      Label7(AddCaption("Label7", "Yule's Q:", 32, 280, 42, 13, true)),
      Edit3(AddResultField("Edit3", 144, 280)),
      Label8(AddCaption("Label8", "Risk Difference (RD):", 32, 324, 101, 13, true)),
      Edit8(AddResultField("Edit8", 144, 324)) {
    SetTabOrder({Edit4, Edit5, Edit6, Edit7, Edit1, Edit2, Edit3, Edit8});
}

void TForm12::Timer1Timer() {
    RiskRatiosResults results;
    const bool computed = Guarded(
        [&] {
            const Single a = ToSingle(ReadRealField(Edit4));
            const Single b = ToSingle(ReadRealField(Edit5));
            const Single c = ToSingle(ReadRealField(Edit6));
            const Single d = ToSingle(ReadRealField(Edit7));
            results = ComputeRiskRatios({a, b, c, d});
        },
        {Edit1, Edit2, Edit3, Edit8});
    if (!computed) return;
    ShowResult(Edit1, results.riskRatio);
    ShowResult(Edit2, results.oddsRatio);
    ShowResult(Edit3, results.yulesQ);
    ShowResult(Edit8, results.riskDifference);
}

}  // namespace quillmark
