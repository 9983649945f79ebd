#include "app/two_groups_form.h"

#include "calculators/two_groups.h"

namespace quillmark {
namespace {

const char* const kGlassCaption = "Glass effect size \u0394:";
const char* const kHedgesCaption = "Hedges' effect size g:";

}  // namespace

TForm2::TForm2(QWidget* parent)
    : TCalculatorForm("Form2", 484, 556, parent),
      Label1(AddTitle("Label1", "Effect sizes for difference comparison of two independent groups", 32, 24, 305,
                      13)),
      RadioButton1(AddModeButton("RadioButton1", "With equal sample size (Cohen's d, Glass \u0394, and CLES)", 32,
                                 56, 305, 17, true, [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", "With different sample size (Cohen's d, Hedges' g and CLES)", 32,
                                 88, 321, 17, false, [this] { RadioButton2Click(); })),
      Label4(AddCaption("Label4", "Group 1", 232, 136, 38, 13)),
      Label5(AddCaption("Label5", "Group 2", 360, 136, 38, 13)),
      Label2(AddCaption("Label2", "Mean (m): ", 32, 152, 50, 13)),
      Edit1(AddInputField("Edit1", 184, 152)),
      Edit3(AddInputField("Edit3", 320, 152)),
      Label3(AddCaption("Label3", "Standard deviation (s):", 32, 184, 106, 13)),
      Edit2(AddInputField("Edit2", 184, 184)),
      Edit4(AddInputField("Edit4", 320, 184)),
      Label6(AddCaption("Label6", "Total sample size of two groups (n):", 32, 216, 166, 13)),
      Edit5(AddInputField("Edit5", 320, 216)),
      Label10(AddCaption("Label10", "Sample size of groups 1 (n1):", 32, 256, 136, 13)),
      Edit9(AddInputField("Edit9", 184, 256)),
      Label11(AddCaption("Label11", "Sample size of groups 2 (n2):", 32, 288, 136, 13)),
      Edit10(AddInputField("Edit10", 184, 288)),
      Label7(AddCaption("Label7", "Cohen's effect size d:", 32, 336, 101, 13, true)),
      Edit6(AddResultField("Edit6", 184, 336)),
      Label12(AddCaption("Label12", "95% confidence interval of d:", 32, 384, 137, 13, true)),
      Edit11(AddResultField("Edit11", 184, 384)),
      Edit12(AddResultField("Edit12", 320, 384)),
      Label13(AddCaption("Label13", "90% confidence interval of d:", 32, 424, 137, 13, true)),
      Edit13(AddResultField("Edit13", 184, 424)),
      Edit14(AddResultField("Edit14", 320, 424)),
      Label8(AddCaption("Label8", kGlassCaption, 32, 464, 90, 13, true)),
      Edit7(AddResultField("Edit7", 184, 464)),
      Label9(AddCaption("Label9", "Effect size CLES:", 32, 504, 82, 13, true)),
      Edit8(AddResultField("Edit8", 184, 504)) {
    FitWidestCaption(Label8, {kHedgesCaption});
    // The stored state is the one RadioButton1Click produces.
    SetEnabled({Label10, Label11, Edit9, Edit10}, false);
    SetTabOrder({RadioButton1, RadioButton2, Edit1, Edit2, Edit3, Edit4, Edit5, Edit9, Edit10, Edit6, Edit11,
                 Edit12, Edit13, Edit14, Edit7, Edit8});
}

void TForm2::RadioButton1Click() {
    SetEnabled({Label10, Label11, Edit9, Edit10}, false);
    SetEnabled({Label6, Edit5}, true);
    Label8->setText(kGlassCaption);
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit9, Edit10}) ClearField(field);
}

void TForm2::RadioButton2Click() {
    SetEnabled({Label6, Edit5}, false);
    SetEnabled({Label10, Label11, Edit9, Edit10}, true);
    Label8->setText(kHedgesCaption);
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5}) ClearField(field);
}

void TForm2::Timer1Timer() {
    Single m1 = 0;
    Single m2 = 0;
    Single s1 = 0;
    Single s2 = 0;
    std::int32_t n = 0;
    std::int32_t n1 = 0;
    std::int32_t n2 = 0;
    if (!Guarded([&] {
            m1 = ToSingle(ReadRealField(Edit1));
            m2 = ToSingle(ReadRealField(Edit3));
            s1 = ToSingle(ReadRealField(Edit2));
            s2 = ToSingle(ReadRealField(Edit4));
            // The other mode's sizes are never read, whatever they hold.
            if (RadioButton1->isChecked()) {
                n = ReadIntegerField(Edit5);
            } else {
                n1 = ReadIntegerField(Edit9);
                n2 = ReadIntegerField(Edit10);
            }
        }, {Edit6, Edit7, Edit8, Edit11, Edit12, Edit13, Edit14}))
        return;
    // Outside the guarded region: a fault is reported, and as nothing is shown
    // before the whole computation ends, all seven results keep their text.
    const TwoGroupsResults r = RadioButton1->isChecked()
                                   ? ComputeTwoGroups(TwoGroupsEqualInputs{m1, s1, m2, s2, n})
                                   : ComputeTwoGroups(TwoGroupsDifferentInputs{m1, s1, m2, s2, n1, n2});
    ShowResult(Edit6, r.d);
    ShowResult(Edit11, r.lo95);
    ShowResult(Edit12, r.hi95);
    ShowResult(Edit13, r.lo90);
    ShowResult(Edit14, r.hi90);
    ShowResult(Edit7, r.e2);
    ShowResult(Edit8, r.cles);
}

}  // namespace quillmark
