// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for the difference between two correlations.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Cohen's q from r1 (Edit1) and r2 (Edit2), shown in Edit3. A reading failure
// blanks Edit3; a fault of the computation goes to the error report and Edit3
// keeps its text.
class TForm3 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    QLabel* Label4 = Find<QLabel>("Label4");
    QLabel* Label1 = Find<QLabel>("Label1");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit3 = Find<QLineEdit>("Edit3");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
