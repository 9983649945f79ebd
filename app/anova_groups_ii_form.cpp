#include "app/anova_groups_ii_form.h"

#include "calculators/anova_groups_ii.h"

namespace quillmark {

TForm13::TForm13(QWidget* parent)
    : TCalculatorForm("Form13", 378, 367, parent),
      // A one-line title: a navy caption that widens, rather than a title that wraps.
      Label1(AddCaption("Label1", "Effect sizes from ANOVAs with multiple groups (II)", 40, 32, 232, 13, true)),
      RadioButton1(AddModeButton("RadioButton1", "From F-value", 40, 72, 113, 17, true,
                                 [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", "From group variation", 200, 72, 129, 17, false,
                                 [this] { RadioButton2Click(); })),
      Label2(AddCaption("Label2", "F-value (F):", 40, 112, 53, 13)),
      Edit1(AddInputField("Edit1", 200, 112)),
      Label3(AddCaption("Label3", "Number of groups (k):", 40, 152, 102, 13)),
      Edit2(AddInputField("Edit2", 200, 152)),
      Label4(AddCaption("Label4", "Cohen's effect size f:", 40, 192, 98, 13, true)),
      Edit3(AddResultField("Edit3", 200, 192)),
      Label5(AddCaption("Label5", "Between-group variation (SSA):", 40, 232, 148, 13)),
      Edit4(AddInputField("Edit4", 200, 232)),
      Label6(AddCaption("Label6", "Within-group variation (SSE): ", 40, 272, 139, 13)),
      Edit5(AddInputField("Edit5", 200, 272)),
      Label7(AddCaption("Label7", "Effect size partial \u03B7p2:", 40, 312, 104, 13, true)),
      Edit6(AddResultField("Edit6", 200, 312)) {
    SetEnabled({Label5, Label6, Label7, Edit4, Edit5, Edit6}, false);
    SetTabOrder({RadioButton1, RadioButton2, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
}

void TForm13::RadioButton1Click() {
    SetEnabled({Label5, Label6, Label7, Edit4, Edit5, Edit6}, false);
    SetEnabled({Label2, Label3, Label4, Edit1, Edit2, Edit3}, true);
    for (QLineEdit* field : {Edit4, Edit5, Edit6}) ClearField(field);
}

void TForm13::RadioButton2Click() {
    SetEnabled({Label2, Label3, Label4, Edit1, Edit2, Edit3}, false);
    SetEnabled({Label5, Label6, Label7, Edit4, Edit5, Edit6}, true);
    for (QLineEdit* field : {Edit1, Edit2, Edit3}) ClearField(field);
}

void TForm13::Timer1Timer() {
    // Reading, computing and showing all lie in the guarded region: a fault
    // blanks the current mode's result and is never reported.
    const bool fromFValue = RadioButton1->isChecked();
    Guarded([&] {
        if (fromFValue) {
            const Single f = ToSingle(ReadRealField(Edit1));
            const std::int32_t k = ReadIntegerField(Edit2);
            ShowResult(Edit3, *ComputeAnovaMultipleGroups2(AnovaMultipleGroups2FValueInputs{f, k}).f);
        } else {
            const Single ssa = ToSingle(ReadRealField(Edit4));
            const Single sse = ToSingle(ReadRealField(Edit5));
            ShowResult(Edit6, *ComputeAnovaMultipleGroups2(AnovaMultipleGroups2GroupVariationInputs{ssa, sse}).partialEtaSquared);
        }
    }, {fromFValue ? Edit3 : Edit6});
}

}  // namespace quillmark
