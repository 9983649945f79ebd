#include "app/repeated_measures_form.h"

#include <algorithm>

#include "calculators/repeated_measures.h"

namespace quillmark {

TForm5::TForm5(QWidget* parent)
    : TCalculatorForm("Form5", 482, 494, parent),
      // The title is one line, not word-wrapped.
      Label1(AddCaption("Label1", "Effect sizes for repeated measures designs", 32, 30, 201, 13, true)),
      Label2(AddCaption("Label2", "Group 1", 216, 72, 38, 13)),
      Label3(AddCaption("Label3", "Group 2", 352, 72, 38, 13)),
      Label4(AddCaption("Label4", "Mean (m):", 32, 88, 47, 13)),
      Edit1(AddInputField("Edit1", 176, 88)),
      Edit2(AddInputField("Edit2", 320, 88)),
      Label5(AddCaption("Label5", "Standard deviation (s):", 32, 128, 106, 13)),
      Edit3(AddInputField("Edit3", 176, 128)),
      Edit4(AddInputField("Edit4", 320, 128)),
      Label6(AddWrappedCaption("Label6", "Between-group correlation (r):", 32, 172, 139, 13, false)),
      Edit5(AddInputField("Edit5", 176, 172)),
      Label11(AddCaption("Label11", "Pooled sample size (n):", 32, 216, 108, 13)),
      Edit6(AddInputField("Edit6", 176, 216)),
      Label7(AddCaption("Label7", "Effect size drm: ", 32, 261, 75, 13, true)),
      Edit7(AddResultField("Edit7", 176, 261)),
      Label8(AddCaption("Label8", "Effect size drm pooled:", 32, 304, 107, 13, true)),
      Edit8(AddResultField("Edit8", 176, 304)),
      Label10(AddWrappedCaption("Label10", "95% Confid. Interval of drm pooled: ", 32, 352, 94, 26, true)),
      Edit9(AddResultField("Edit9", 176, 352)),
      Edit10(AddResultField("Edit10", 320, 352)),
      Label12(AddWrappedCaption("Label12", "90% Confid. Interval of drm pooled: ", 32, 400, 97, 26, true)),
      Edit11(AddResultField("Edit11", 176, 400)),
      Edit12(AddResultField("Edit12", 320, 400)),
      Label9(AddCaption("Label9", "Cumming's effect size dav:", 32, 448, 125, 13, true)),
      Edit13(AddResultField("Edit13", 176, 448)) {
    // Looks like a result but takes typing; the next tick overwrites or
    // clears whatever was typed.
    Edit8->setReadOnly(false);
    // Edit6 carries a font of its own: the window's face and size, no style,
    // in black rather than the window text colour. Each attribute is set so
    // the font no longer follows the window's.
    QFont own = Edit6->font();
    own.setFamily(own.family());
    own.setPixelSize(own.pixelSize());
    own.setWeight(QFont::Normal);
    own.setItalic(false);
    Edit6->setFont(own);
    QPalette black = Edit6->palette();
    black.setColor(QPalette::Text, Qt::black);
    Edit6->setPalette(black);
    SetTabOrder({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13});
}

// A caption that wraps instead of running into the fields at x = 176: it
// widens, up to a small gap before them, until it takes no more lines than
// the designed height holds, then grows downwards if it must.
QLabel* TForm5::AddWrappedCaption(const char* name, const QString& caption, int left, int top, int width,
                                  int height, bool navy) {
    constexpr int kFieldsLeft = 176;
    constexpr int kGap = 4;
    QLabel* label = AddCaption(name, caption, left, top, width, height, navy);
    label->setWordWrap(true);
    while (width < kFieldsLeft - kGap - left && label->heightForWidth(width) > height) ++width;
    label->setGeometry(left, top, width, std::max(height, label->heightForWidth(width)));
    return label;
}

void TForm5::Timer1Timer() {
    Single m1 = 0;
    Single m2 = 0;
    Single s1 = 0;
    Single s2 = 0;
    Single r = 0;
    std::int32_t n = 0;
    if (!Guarded([&] {
            m1 = ToSingle(ReadRealField(Edit1));
            m2 = ToSingle(ReadRealField(Edit2));
            s1 = ToSingle(ReadRealField(Edit3));
            s2 = ToSingle(ReadRealField(Edit4));
            r = ToSingle(ReadRealField(Edit5));
            n = ReadIntegerField(Edit6);
        }, {Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13}))
        return;
    const RepeatedMeasuresResults results = ComputeRepeatedMeasures({m1, m2, s1, s2, r, n});
    ShowResult(Edit7, results.drm);
    ShowResult(Edit8, results.pooledDrm);
    ShowResult(Edit9, results.lo95);
    ShowResult(Edit10, results.hi95);
    ShowResult(Edit11, results.lo90);
    ShowResult(Edit12, results.hi90);
    ShowResult(Edit13, results.dav);
}

}  // namespace quillmark
