// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for risk ratio, odds ratio and risk difference.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// RR (Edit1), OR (Edit2), Yule's Q (Edit3) and RD (Edit8) from the 2×2 table
// a, b (Edit4, Edit5: treatment) and c, d (Edit6, Edit7: control). Any
// failure, in reading or in any one result, blanks all four.
class TForm12 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm12(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");
    QLineEdit* Edit7 = Find<QLineEdit>("Edit7");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label9 = Find<QLabel>("Label9");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label8 = Find<QLabel>("Label8");
    QLineEdit* Edit8 = Find<QLineEdit>("Edit8");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
