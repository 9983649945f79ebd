// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for non-parametric tests.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// η2 (Edit4) and d (Edit5) from U with n1 and n2, W with n, or H with n and
// k, in Edit1 … Edit3 by mode. A failure to read or to form η2 blanks both
// results; when only d cannot be formed (η2 ≥ 1), η2 shows and d is blank.
class TForm11 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm11(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QRadioButton* RadioButton3 = Find<QRadioButton>("RadioButton3");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
