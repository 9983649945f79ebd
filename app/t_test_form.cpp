#include "app/t_test_form.h"

#include "calculators/t_test.h"

namespace quillmark {

TForm8::TForm8(QWidget* parent)
    : TCalculatorForm("Form8", 406, 397, parent),
      Label7(AddTitle("Label7", "Effect sizes from the t-test statistics of dependent and independent variables", 48,
                      28, 316, 26)),
      Label6(AddCaption("Label6", "Student t-test for:", 48, 88, 81, 13)),
      RadioButton1(AddModeButton("RadioButton1", "Dependent groups", 48, 108, 113, 17, true,
                                 [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", "Independent groups", 216, 108, 113, 17, false,
                                 [this] { RadioButton2Click(); })),
      Label1(AddCaption("Label1", "Student t-value (t):", 48, 152, 87, 13)),
      Edit1(AddInputField("Edit1", 48, 176, 137)),
      Label2(AddCaption("Label2", "Sample size of  group 1 (n1):", 48, 208, 134, 13)),
      Edit2(AddInputField("Edit2", 48, 232, 137)),
      Label3(AddCaption("Label3", "Sample size of group 2 (n2):", 200, 208, 131, 13)),
      Edit3(AddInputField("Edit3", 200, 232, 137)),
      Label4(AddCaption("Label4", "Between-group correlation (r):", 48, 264, 139, 13)),
      Edit4(AddInputField("Edit4", 48, 288, 137)),
      Label5(AddCaption("Label5", "Effect size d:", 48, 320, 61, 13, true)),
      Edit5(AddResultField("Edit5", 48, 343, 137)) {
    Label3->setEnabled(false);
    Edit3->setEnabled(false);
    SetTabOrder({RadioButton1, RadioButton2, Edit1, Edit2, Edit3, Edit4, Edit5});
}

void TForm8::Timer1Timer() {
    Single d = 0;
    if (!Guarded([&] {
            const Single t = ToSingle(ReadRealField(Edit1));
            const std::int32_t n1 = ReadIntegerField(Edit2);
            if (RadioButton1->isChecked())
                d = ComputeTTest(TTestDependentInputs{t, n1, ToSingle(ReadRealField(Edit4))}).d;
            else
                d = ComputeTTest(TTestIndependentInputs{t, n1, ReadIntegerField(Edit3)}).d;
        }, {Edit5}))
        return;
    ShowResult(Edit5, d);
}

// Neither mode touches Label4 or Edit5: the next tick blanks Edit5, because
// the cleared inputs no longer convert.
void TForm8::RadioButton1Click() {
    Label3->setEnabled(false);
    Edit3->setEnabled(false);
    Edit4->setEnabled(true);
    ClearInputs();
}

void TForm8::RadioButton2Click() {
    Edit4->setEnabled(false);
    Label3->setEnabled(true);
    Edit3->setEnabled(true);
    ClearInputs();
}

void TForm8::ClearInputs() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4}) ClearField(field);
}

}  // namespace quillmark
