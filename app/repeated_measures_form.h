// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for repeated measures.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// drm (Edit7), pooled drm (Edit8), its 95% (Edit9, Edit10) and 90% (Edit11,
// Edit12) bounds and dav (Edit13) from two means (Edit1, Edit2), two standard
// deviations (Edit3, Edit4), the correlation r (Edit5) and the pooled sample
// size n (Edit6). A reading failure blanks all seven results; a fault of the
// computation goes to the error report and every result keeps its text.
class TForm5 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLabel* Label11 = Find<QLabel>("Label11");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLineEdit* Edit7 = Find<QLineEdit>("Edit7");
    QLabel* Label8 = Find<QLabel>("Label8");
    QLineEdit* Edit8 = Find<QLineEdit>("Edit8");
    QLabel* Label10 = Find<QLabel>("Label10");
    QLineEdit* Edit9 = Find<QLineEdit>("Edit9");
    QLineEdit* Edit10 = Find<QLineEdit>("Edit10");
    QLabel* Label12 = Find<QLabel>("Label12");
    QLineEdit* Edit11 = Find<QLineEdit>("Edit11");
    QLineEdit* Edit12 = Find<QLineEdit>("Edit12");
    QLabel* Label9 = Find<QLabel>("Label9");
    QLineEdit* Edit13 = Find<QLineEdit>("Edit13");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
