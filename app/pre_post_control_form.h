// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for a pre-post-control design.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Klauer's d (Edit13) and Morris' d (Edit14) from a table of means (Edit1 to
// Edit4), standard deviations (Edit5 to Edit8) and sample sizes (Edit9 to
// Edit12), in the columns intervention pre, intervention post, control pre,
// control post. A reading failure blanks both results; a fault of the
// computation goes to the error report and both keep their text.
class TForm4 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLabel* Label6 = Find<QLabel>("Label6");
    QLabel* Label7 = Find<QLabel>("Label7");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");
    QLineEdit* Edit4 = Find<QLineEdit>("Edit4");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit5 = Find<QLineEdit>("Edit5");
    QLineEdit* Edit6 = Find<QLineEdit>("Edit6");
    QLineEdit* Edit7 = Find<QLineEdit>("Edit7");
    QLineEdit* Edit8 = Find<QLineEdit>("Edit8");
    QLabel* Label8 = Find<QLabel>("Label8");
    QLineEdit* Edit9 = Find<QLineEdit>("Edit9");
    QLineEdit* Edit10 = Find<QLineEdit>("Edit10");
    QLineEdit* Edit11 = Find<QLineEdit>("Edit11");
    QLineEdit* Edit12 = Find<QLineEdit>("Edit12");
    QLabel* Label9 = Find<QLabel>("Label9");
    QLineEdit* Edit13 = Find<QLineEdit>("Edit13");
    QLabel* Label10 = Find<QLabel>("Label10");
    QLineEdit* Edit14 = Find<QLineEdit>("Edit14");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
