#include "app/chi_square_z_form.h"

#include "calculators/chi_square_z.h"

namespace quillmark {

TForm9::TForm9(QWidget* parent)
    : TCalculatorForm("Form9", 334, 358, parent),
      Label1(AddCaption("Label1", "Effect sizes from \u03C72 and z statistics", 32, 32, 164, 13, true)),
      RadioButton1(AddModeButton("RadioButton1", " \u03C72 for 2\u00D72 contingency tables", 32, 64, 169, 17, true,
                                 [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", " \u03C72 for R\u00D7C contingency tables", 32, 88, 177, 17, false,
                                 [this] { RadioButton2Click(); })),
      RadioButton3(AddModeButton("RadioButton3", "z-value", 32, 112, 113, 17, false, [this] { RadioButton3Click(); })),
      Label2(AddCaption("Label2", " \u03C72 value ( \u03C72 ):", 32, 152, 74, 13)),
      Edit1(AddInputField("Edit1", 136, 152)),
      Label3(AddCaption("Label3", "z-value (z):", 32, 192, 51, 13)),
      Edit2(AddInputField("Edit2", 136, 192)),
      Label5(AddCaption("Label5", "Sample size (n):", 32, 232, 74, 13)),
      Edit4(AddInputField("Edit4", 136, 232)),
      Label4(AddCaption("Label4", "Effect size d: ", 32, 272, 64, 13, true)),
      Edit3(AddResultField("Edit3", 136, 272)),
      Label6(AddCaption("Label6", "Effect size  \u03B72: ", 32, 304, 73, 13, true)),
      Edit5(AddResultField("Edit5", 136, 304)) {
    FitWidestCaption(Label3, {"No. rows (R):"});
    FitWidestCaption(Label5, {"No. columns (C):"});
    FitWidestCaption(Label4, {"Effect size r:"});
    Label3->setEnabled(false);
    Edit2->setEnabled(false);
    SetTabOrder({RadioButton1, RadioButton2, RadioButton3, Edit1, Edit2, Edit4, Edit3, Edit5});
}

void TForm9::Timer1Timer() {
    if (RadioButton2->isChecked()) {
        Single r = 0;
        if (!Guarded([&] {
                const Single chiSquare = ToSingle(ReadRealField(Edit1));
                const std::int32_t rows = ReadIntegerField(Edit2);
                const std::int32_t columns = ReadIntegerField(Edit4);
                r = *ComputeChiSquareZ(ChiSquareZRxCInputs{chiSquare, rows, columns}).r;
            }, {Edit3, Edit5}))
            return;
        ShowResult(Edit3, r);  // the R×C mode has no η2: Edit5 stays as its handler left it
        return;
    }
    ChiSquareZResults results;
    if (!Guarded([&] {
            if (RadioButton1->isChecked()) {
                const Single chiSquare = ToSingle(ReadRealField(Edit1));
                results = ComputeChiSquareZ(ChiSquareZ2x2Inputs{chiSquare, ReadIntegerField(Edit4)});
            } else {
                const Single z = ToSingle(ReadRealField(Edit2));
                results = ComputeChiSquareZ(ChiSquareZZValueInputs{z, ReadIntegerField(Edit4)});
            }
        }, {Edit3, Edit5}))
        return;
    ShowResult(Edit3, *results.d);
    ShowResult(Edit5, *results.etaSquared);
}

// The handlers' captions drop the trailing blank of the initial "Effect size d: ".
void TForm9::RadioButton1Click() {
    SetEnabled({Label3, Edit2}, false);
    SetEnabled({Label2, Edit1, Label6, Edit5}, true);
    SetCaptions("z-value (z):", "Sample size (n):", "Effect size d:");
    ClearAllFields();
}

void TForm9::RadioButton2Click() {
    SetEnabled({Label6, Edit5}, false);
    SetEnabled({Label2, Edit1, Label3, Edit2, Label5, Edit4}, true);
    SetCaptions("No. rows (R):", "No. columns (C):", "Effect size r:");
    ClearAllFields();
}

void TForm9::RadioButton3Click() {
    SetEnabled({Label2, Edit1}, false);
    SetEnabled({Edit4, Edit5, Label6, Label3, Edit2}, true);
    SetCaptions("z-value (z):", "Sample size (n):", "Effect size d:");
    ClearAllFields();
}

void TForm9::SetCaptions(const char* label3, const char* label5, const char* label4) {
    Label3->setText(label3);
    Label5->setText(label5);
    Label4->setText(label4);
}

void TForm9::ClearAllFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5}) ClearField(field);
}

}  // namespace quillmark
