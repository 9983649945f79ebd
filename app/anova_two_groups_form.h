// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for the F-value of a two-group ANOVA.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Cohen's d from F (Edit1) and the sample sizes n1 (Edit2) and n2 (Edit3),
// shown in Edit4. A reading failure blanks Edit4; a fault of the computation
// goes to the error report and Edit4 keeps its text.
class TForm6 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

    QLabel* Label5 = Find<QLabel>("Label5");
    QLabel* Label1 = Find<QLabel>("Label1");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
