#include "app/anova_groups_i_form.h"

#include <algorithm>
#include <cstdint>

#include "calculators/anova_groups_i.h"

namespace quillmark {
namespace {

// The designed left, or just right of `neighbour` where our font makes the
// neighbour's caption wider than its designed place.
int LeftClearOf(const QWidget* neighbour, int designedLeft) {
    return std::max(designedLeft, neighbour->geometry().right() + 2);
}

}  // namespace

TForm7::TForm7(QWidget* parent)
    : TCalculatorForm("Form7", 461, 409, parent),
      // A one-line title: a navy caption that widens, rather than a title that wraps.
      Label1(AddCaption("Label1", "Effect sizes from ANOVAs with multiple groups (I)", 48, 32, 229, 13, true)),
      Label2(AddCaption("Label2", "Dstribution of means:", 48, 72, 99, 13)),
      RadioButton1(AddModeButton("RadioButton1", "Minimum variability", 48, 96, 113, 17, true,
                                 [this] { RadioButton1Click(); })),
      RadioButton2(AddModeButton("RadioButton2", "Intermediate variability", 176, 96, 113, 17, false,
                                 [this] { RadioButton2Click(); })),
      RadioButton3(AddModeButton("RadioButton3", "Maximum variability", LeftClearOf(RadioButton2, 304), 96, 113, 17,
                                 false,
                                 [this] { RadioButton3Click(); })),
      Label3(AddCaption("Label3", "Maximum mean (mmax):", 48, 136, 112, 13)),
      Edit1(AddInputField("Edit1", 184, 136)),
      Label4(AddCaption("Label4", "Minimum mean (mmin):", 48, 176, 106, 13)),
      Edit2(AddInputField("Edit2", 184, 176)),
      Label5(AddCaption("Label5", "Pooled standard deviation of all groups (s, or \u03C3pool):", 48, 224, 126, 26)),
      Edit3(AddInputField("Edit3", 184, 224)),
      Label8(AddCaption("Label8", "Number of groups (k): ", 48, 272, 105, 13)),
      Edit6(AddInputField("Edit6", 184, 272)),
      Label6(AddCaption("Label6", "Effect size f:", 48, 311, 58, 13, true)),
      Edit4(AddResultField("Edit4", 184, 312)),
      Label7(AddCaption("Label7", "Effect size d:", 48, 352, 61, 13, true)),
      Edit5(AddResultField("Edit5", 184, 352)) {
    // A two-line caption: wrapped in its designed width, clear of Edit3.
    Label5->setWordWrap(true);
    Label5->setGeometry(48, 224, 126, std::max(26, Label5->heightForWidth(126)));
    // The results look like results but take typing; the next tick overwrites it.
    Edit4->setReadOnly(false);
    Edit5->setReadOnly(false);
    SetTabOrder({RadioButton1, RadioButton2, RadioButton3, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
}

void TForm7::ClearAllFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit6, Edit4, Edit5}) ClearField(field);
}

void TForm7::RadioButton1Click() { ClearAllFields(); }
void TForm7::RadioButton2Click() { ClearAllFields(); }
void TForm7::RadioButton3Click() { ClearAllFields(); }

void TForm7::Timer1Timer() {
    Single mmax = 0;
    Single mmin = 0;
    Single s = 0;
    std::int32_t k = 0;
    if (!Guarded([&] {
            mmax = ToSingle(ReadRealField(Edit1));
            mmin = ToSingle(ReadRealField(Edit2));
            s = ToSingle(ReadRealField(Edit3));
            k = ReadIntegerField(Edit6);
        }, {Edit4, Edit5}))
        return;
    const AnovaMultipleGroups1Results result =
        RadioButton1->isChecked()   ? ComputeAnovaMultipleGroups1(AnovaMultipleGroups1MinimumInputs{mmax, mmin, s, k})
        : RadioButton2->isChecked() ? ComputeAnovaMultipleGroups1(AnovaMultipleGroups1IntermediateInputs{mmax, mmin, s, k})
                                    : ComputeAnovaMultipleGroups1(AnovaMultipleGroups1MaximumInputs{mmax, mmin, s, k});
    ShowResult(Edit4, result.f);
    ShowResult(Edit5, result.d);
}

}  // namespace quillmark
