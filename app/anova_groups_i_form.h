// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for ANOVA with multiple groups (I).
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// f (Edit4) and d (Edit5) from the largest and smallest mean (Edit1, Edit2),
// the pooled standard deviation (Edit3) and the number of groups (Edit6), for
// the pattern of means that the checked mode button names. Choosing another
// pattern empties every field. A reading failure blanks both results; a fault
// of the computation goes to the error report and both keep their text.
class TForm7 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm7(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QRadioButton* RadioButton3 = Find<QRadioButton>("RadioButton3");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label8 = Find<QLabel>("Label8");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
