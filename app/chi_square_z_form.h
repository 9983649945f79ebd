// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for chi-square and z statistics.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Three modes: χ2 of a 2×2 table with n (RadioButton1), χ2 of an R×C table
// with R and C (RadioButton2), a z-value with n (RadioButton3). Edit1 holds
// χ2, Edit2 z or R, Edit4 n or C; Edit3 shows d or r, Edit5 η2 (never written
// in the R×C mode). Every failure blanks Edit3 and Edit5; nothing is reported.
class TForm9 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm9(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QRadioButton* RadioButton3 = Find<QRadioButton>("RadioButton3");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");

protected:
    void Timer1Timer() override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
};

}  // namespace quillmark
