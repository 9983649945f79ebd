// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for ANOVA with multiple groups (II).
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Two modes. From F-value: Cohen's f (Edit3) from F (Edit1) and the number of
// groups k (Edit2). From group variation: partial ηp2 (Edit6) from SSA (Edit4)
// and SSE (Edit5). The other mode's fields are disabled and empty. Every
// failure, a fault of the computation included, blanks only the current
// mode's result; nothing is ever reported.
class TForm13 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm13(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");

    void RadioButton1Click();
    void RadioButton2Click();

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
