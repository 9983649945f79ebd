#include "app/non_parametric_form.h"

namespace quillmark {

TForm11::TForm11(QWidget* parent)
    : TCalculatorForm("Form11", 431, 341, parent),
      Label1(AddTitle("Label1",
                      "Effect sizes for non-parametric statistical tests: Mann-Whitney U, Wilcoxon W and "
                      "Kruskal-Wallis H",
                      32, 24, 366, 26)),
      RadioButton1(AddModeButton("RadioButton1", "Mann-Whitney U", 32, 80, 113, 17, true,
                                 [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", "Wilcoxon W", 160, 80, 97, 17, false,
                                 [this] { RadioButton2Click(); })),
      RadioButton3(AddModeButton("RadioButton3", "Kruskal-Wallis H", 272, 80, 113, 17, false,
                                 [this] { RadioButton3Click(); })),
      Label2(AddCaption("Label2", "Test statistic U value:", 32, 120, 102, 13)),
      Edit1(AddInputField("Edit1", 176, 120)),
      Label3(AddCaption("Label3", "Sample size for group 1 (n1):", 32, 160, 134, 13)),
      Edit2(AddInputField("Edit2", 176, 160)),
      Label4(AddCaption("Label4", "Sample size for group 2 (n2):", 32, 200, 134, 13)),
      Edit3(AddInputField("Edit3", 176, 200)),
      Label6(AddCaption("Label6", "Cohen's effect size d: ", 32, 240, 104, 13, true)),
      Edit5(AddResultField("Edit5", 176, 240)),
      Label5(AddCaption("Label5", "Effect size  \u03B72: ", 32, 280, 73, 13, true)),
      Edit4(AddResultField("Edit4", 176, 280)) {
    FitWidestCaption(Label2, {"Test statistic U value:", "Test statistic W value:", "Test statistic H value:"});
    FitWidestCaption(Label3, {"Sample size for group 1 (n1):", "Total sample size (n):"});
    FitWidestCaption(Label4, {"Sample size for group 2 (n2):", "Number of groups (k):"});
    SetTabOrder({RadioButton1, RadioButton2, RadioButton3, Edit1, Edit2, Edit3, Edit4, Edit5});
}

void TForm11::RadioButton1Click() {
    Label2->setText("Test statistic U value:");
    Label4->setEnabled(true);
    Edit3->setEnabled(true);
    Label3->setText("Sample size for group 1 (n1):");
    Label4->setText("Sample size for group 2 (n2):");
    ClearAllFields();
}

void TForm11::RadioButton2Click() {
    Label2->setText("Test statistic W value:");
    Label3->setText("Total sample size (n):");
    // Label4 keeps the caption of the mode before; greyed, it is not read.
    Label4->setEnabled(false);
    Edit3->setEnabled(false);
    ClearAllFields();
}

void TForm11::RadioButton3Click() {
    Label2->setText("Test statistic H value:");
    Label4->setEnabled(true);
    Edit3->setEnabled(true);
    Label3->setText("Total sample size (n):");
    Label4->setText("Number of groups (k):");
    ClearAllFields();
}

void TForm11::ClearAllFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5}) ClearField(field);
}

Single TForm11::ReadEtaSquared() const {
    const Single statistic = ToSingle(ReadRealField(Edit1));
    const std::int32_t n1OrN = ReadIntegerField(Edit2);
    if (RadioButton2->isChecked()) return ComputeNonParametric(NonParametricWilcoxonInputs{statistic, n1OrN}).etaSquared;
    const std::int32_t n2OrK = ReadIntegerField(Edit3);
    if (RadioButton1->isChecked())
        return ComputeNonParametric(NonParametricMannWhitneyInputs{statistic, n1OrN, n2OrK}).etaSquared;
    return ComputeNonParametric(NonParametricKruskalWallisInputs{statistic, n1OrN, n2OrK}).etaSquared;
}

void TForm11::Timer1Timer() {
    Single etaSquared = 0;
    if (!Guarded([&] { etaSquared = ReadEtaSquared(); }, {Edit4, Edit5})) return;
    ShowResult(Edit4, etaSquared);

    Single d = 0;
    // A d left from earlier inputs must not stand beside this η2.
    if (!Guarded([&] { d = ComputeNonParametricD(etaSquared); }, {Edit5})) return;
    ShowResult(Edit5, d);
}

}  // namespace quillmark
