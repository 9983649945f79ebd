#include "app/pre_post_control_form.h"

#include "calculators/pre_post_control.h"

namespace quillmark {
namespace {

constexpr int kInputWidth = 89;
constexpr int kResultWidth = 193;

}  // namespace

// Only the title is navy here: the two result captions keep the window's
// font. The title is one line, not word-wrapped; it grows to fit its text.
TForm4::TForm4(QWidget* parent)
    : TCalculatorForm("Form4", 583, 335, parent),
      Label1(AddCaption("Label1",
                        "Effect sizes for mean differences of two groups with unequal sample size within a "
                        "pre-post-control design",
                        24, 32, 489, 13, true)),
      Label4(AddCaption("Label4", "Intervention Pre", 152, 80, 75, 13)),
      Label5(AddCaption("Label5", "Intervention Post", 254, 80, 80, 13)),
      Label6(AddCaption("Label6", "Control Pre", 368, 80, 52, 13)),
      Label7(AddCaption("Label7", "Control Post", 470, 80, 57, 13)),
      Label2(AddCaption("Label2", "Mean (m):", 24, 104, 47, 13)),
      Edit1(AddInputField("Edit1", 144, 104, kInputWidth)),
      Edit2(AddInputField("Edit2", 248, 104, kInputWidth)),
      Edit3(AddInputField("Edit3", 352, 104, kInputWidth)),
      Edit4(AddInputField("Edit4", 456, 104, kInputWidth)),
      Label3(AddCaption("Label3", "Standard deviation (s):", 24, 144, 106, 13)),
      Edit5(AddInputField("Edit5", 144, 144, kInputWidth)),
      Edit6(AddInputField("Edit6", 248, 144, kInputWidth)),
      Edit7(AddInputField("Edit7", 352, 144, kInputWidth)),
      Edit8(AddInputField("Edit8", 456, 144, kInputWidth)),
      Label8(AddCaption("Label8", "Sample size (n):", 24, 184, 74, 13)),
      Edit9(AddInputField("Edit9", 144, 184, kInputWidth)),
      Edit10(AddInputField("Edit10", 248, 184, kInputWidth)),
      Edit11(AddInputField("Edit11", 352, 184, kInputWidth)),
      Edit12(AddInputField("Edit12", 456, 184, kInputWidth)),
      Label9(AddCaption("Label9", "Klauer's effect size d:", 24, 232, 100, 13)),
      Edit13(AddResultField("Edit13", 144, 232, kResultWidth)),
      Label10(AddCaption("Label10", "Morris' effect size d:", 24, 272, 93, 13)),
      Edit14(AddResultField("Edit14", 144, 272, kResultWidth)) {
    SetTabOrder({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13,
                 Edit14});
}

void TForm4::Timer1Timer() {
    PrePostControlInputs in{};
    if (!Guarded([&] {
            in.mIPre = ToSingle(ReadRealField(Edit1));
            in.mIPost = ToSingle(ReadRealField(Edit2));
            in.mCPre = ToSingle(ReadRealField(Edit3));
            in.mCPost = ToSingle(ReadRealField(Edit4));
            in.sIPre = ToSingle(ReadRealField(Edit5));
            in.sIPost = ToSingle(ReadRealField(Edit6));
            in.sCPre = ToSingle(ReadRealField(Edit7));
            in.sCPost = ToSingle(ReadRealField(Edit8));
            in.nIPre = ReadIntegerField(Edit9);
            in.nIPost = ReadIntegerField(Edit10);
            in.nCPre = ReadIntegerField(Edit11);
            in.nCPost = ReadIntegerField(Edit12);
        }, {Edit13, Edit14}))
        return;
    const PrePostControlResults r = ComputePrePostControl(in);
    ShowResult(Edit13, r.dKlauer);
    ShowResult(Edit14, r.dMorris);
}

}  // namespace quillmark
