// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for t-test statistics.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Cohen's d (Edit5) from a t-value (Edit1) and n1 (Edit2), with r (Edit4)
// for dependent groups (RadioButton1) or n2 (Edit3) for independent groups
// (RadioButton2). Every failure, a fault of the computation included, only
// blanks Edit5.
class TForm8 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);

    QLabel* Label7 = Find<QLabel>("Label7");
    QLabel* Label6 = Find<QLabel>("Label6");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QLabel* Label1 = Find<QLabel>("Label1");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");

protected:
    void Timer1Timer() override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
};

}  // namespace quillmark
