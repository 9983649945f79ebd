// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for two independent groups.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Cohen's d with its 95% and 90% intervals, Glass Δ or Hedges' g, and CLES,
// from the means (Edit1, Edit3) and standard deviations (Edit2, Edit4) of two
// groups and either their total size n (Edit5, RadioButton1) or the sizes n1
// and n2 (Edit9, Edit10, RadioButton2). A reading failure blanks the seven
// results; a fault of the computation goes to the error report and all seven
// keep their text.
class TForm2 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLabel* Label10 = Find<QLabel>("Label10");
    QLineEdit* Edit9 = Find<QLineEdit>("Edit9");
    QLabel* Label11 = Find<QLabel>("Label11");
    QLineEdit* Edit10 = Find<QLineEdit>("Edit10");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");
    QLabel* Label12 = Find<QLabel>("Label12");
    QLineEdit* Edit11 = Find<QLineEdit>("Edit11");
    QLineEdit* Edit12 = Find<QLineEdit>("Edit12");
    QLabel* Label13 = Find<QLabel>("Label13");
    QLineEdit* Edit13 = Find<QLineEdit>("Edit13");
    QLineEdit* Edit14 = Find<QLineEdit>("Edit14");
    QLabel* Label8 = Find<QLabel>("Label8");
    QLineEdit* Edit7 = Find<QLineEdit>("Edit7");
    QLabel* Label9 = Find<QLabel>("Label9");
    QLineEdit* Edit8 = Find<QLineEdit>("Edit8");

protected:
    void Timer1Timer() override;

private:
    void RadioButton1Click();  // equal sample sizes
    void RadioButton2Click();  // different sample sizes
};

}  // namespace quillmark
